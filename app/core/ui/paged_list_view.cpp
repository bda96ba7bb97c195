#include "paged_list_view.h"

#include "app_colors.h"
#include "app_text.h"
#include "app_text_field.h"
#include "icons.h"
#include "progress_indicator.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// ---- ListSearchField

ListSearchField::ListSearchField(const QString &label, const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 8);
    m_field = new AppTextField(label, this);
    m_field->setObjectName(objectName);
    m_field->setPrefixIcon(QStringLiteral("search"));
    m_field->setFilled(true);
    m_field->setFillColor(QColor(AppColors::grey100));
    m_clear = Icons::toolButton(QStringLiteral("clear"), QColor(AppColors::grey700), 20, QStringLiteral("Cancella"));
    m_field->setSuffix(m_clear);
    m_clear->hide();
    layout->addWidget(m_field);

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    // Emptying the field runs the same action as typing an empty text.
    connect(m_clear, &QToolButton::clicked, m_field, &QLineEdit::clear);
}

QString ListSearchField::text() const
{
    return m_field->text();
}

// ---- PagedListView

PagedListView::PagedListView(const QString &name, QWidget *parent)
    : QStackedWidget(parent)
{
    m_progressView = new QWidget(this);
    auto *progressLayout = new QVBoxLayout(m_progressView);
    progressLayout->addWidget(makeProgressIndicator(m_progressView), 0, Qt::AlignCenter);
    addWidget(m_progressView);

    AppText::Style emptyStyle;
    emptyStyle.fontSize = 16;
    emptyStyle.color = QColor(AppColors::grey);
    emptyStyle.textAlign = Qt::AlignCenter;
    m_emptyPage = new QWidget(this);
    auto *emptyLayout = new QVBoxLayout(m_emptyPage);
    m_emptyView = new AppText(QString(), emptyStyle, m_emptyPage);
    m_emptyView->setObjectName(name + QStringLiteral("EmptyText"));
    emptyLayout->addWidget(m_emptyView, 0, Qt::AlignCenter);
    addWidget(m_emptyPage);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(name + QStringLiteral("List"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    m_listLayout = new QVBoxLayout(list);
    m_listLayout->setContentsMargins(0, 0, 0, 88); // room for the floating button under the last card
    m_listLayout->setSpacing(0);
    m_moreEntry = makeProgressIndicator(list);
    m_moreEntry->setObjectName(name + QStringLiteral("MoreEntry"));
    m_listLayout->addWidget(m_moreEntry);
    m_listLayout->addStretch(1);
    m_scroll->setWidget(list);
    addWidget(m_scroll);
}

QString PagedListView::emptyText() const
{
    return currentWidget() == m_emptyPage ? m_emptyView->text() : QString();
}

bool PagedListView::isShowingProgress() const
{
    return currentWidget() == m_progressView;
}

bool PagedListView::isShowingMoreEntry() const
{
    return currentWidget() == m_scroll && !m_moreEntry->isHidden();
}

void PagedListView::showProgress()
{
    setCurrentWidget(m_progressView);
}

void PagedListView::showEmptyText(const QString &text)
{
    m_emptyView->setText(text);
    setCurrentWidget(m_emptyPage);
}

void PagedListView::showList(bool hasMore)
{
    m_moreEntry->setVisible(hasMore);
    setCurrentWidget(m_scroll);
}

void PagedListView::insertCard(int index, QWidget *card)
{
    m_listLayout->insertWidget(index, card);
}

void PagedListView::removeCard(QWidget *card)
{
    m_listLayout->removeWidget(card);
    card->hide();
    card->deleteLater();
}
