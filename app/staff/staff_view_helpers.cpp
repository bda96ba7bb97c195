#include "staff_view_helpers.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"
#include "message_bars.h"
#include "navigator.h"

#include <QDialog>
#include <QPainter>
#include <QPointer>

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

class IconAvatar : public QWidget
{
public:
    IconAvatar(const QString &icon, const QColor &iconColor, const QColor &background, int size, QWidget *parent)
        : QWidget(parent)
        , m_icon(icon)
        , m_iconColor(iconColor)
        , m_background(background)
    {
        setFixedSize(size, size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        painter.drawEllipse(rect());
        const int size = width() * 26 / 44;
        const QRect icon((width() - size) / 2, (height() - size) / 2, size, size);
        painter.drawPixmap(icon, Icons::pixmap(m_icon, m_iconColor, size));
    }

private:
    QString m_icon;
    QColor m_iconColor;
    QColor m_background;
};

} // namespace

AppText *makeOneLineText(const QString &text, int fontSize, int weight, const QColor &color, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = fontSize;
    style.fontWeight = weight;
    style.color = color;
    style.overflow = AppText::Overflow::Ellipsis;
    style.maxLines = 1;
    auto *view = new AppText(text, style, parent);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

QWidget *makeEmptyListPage(const QString &text, AppText **label, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    AppText::Style style;
    style.fontSize = 16;
    style.color = QColor(AppColors::grey);
    style.textAlign = Qt::AlignCenter;
    auto *view = new AppText(text, style, page);
    view->setWordWrap(true);
    layout->addWidget(view, 0, Qt::AlignCenter);
    if (label)
        *label = view;
    return page;
}

QScrollArea *makeCardList(const QString &objectName, int topMargin, QVBoxLayout **layout, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(objectName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, topMargin, 0, 88); // room for the floating button under the last entry
    column->setSpacing(0);
    column->addStretch(1);
    scroll->setWidget(list);
    if (layout)
        *layout = column;
    return scroll;
}

QWidget *makeIconAvatar(
    const QString &icon, const QColor &iconColor, const QColor &background, int size, QWidget *parent)
{
    return new IconAvatar(icon, iconColor, background, size, parent);
}

QWidget *makeNotedForm(const QString &note, QVBoxLayout **column)
{
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    AppText::Style style;
    style.fontSize = 15;
    style.color = QColor(AppColors::grey700);
    auto *text = new AppText(note, style, form);
    text->setWordWrap(true);
    layout->addWidget(text);
    if (column)
        *column = layout;
    return form;
}

void closeAfterWrite(QDialog *dialog, QWidget *page, const std::function<void()> &reload, const QString &success)
{
    const QPointer<QDialog> self(dialog);
    const QPointer<QWidget> shown(page);
    if (reload && stillShown(shown))
        reload();
    if (!self || !stillShown(shown))
        return;
    self->accept();
    showSuccessSnack(shown, success);
}
