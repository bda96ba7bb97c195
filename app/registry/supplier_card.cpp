#include "supplier_card.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kAvatarSize = 44;

// The round avatar with the business icon.
class Avatar : public QWidget
{
public:
    explicit Avatar(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(kAvatarSize, kAvatarSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(AppColors::blueGrey100));
        painter.drawEllipse(rect());
        const QPixmap icon = Icons::pixmap(QStringLiteral("business"), QColor(AppColors::blueGrey700), 24);
        painter.drawPixmap((width() - 24) / 2, (height() - 24) / 2, icon);
    }
};

} // namespace

SupplierCard::SupplierCard(const Supplier &supplier, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_supplier(supplier)
{
    setClickable(true);
    setAccessibleName(supplier.name);
    setCursor(Qt::PointingHandCursor);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(16);
    row->addWidget(new Avatar(content), 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    AppText::Style nameStyle;
    nameStyle.fontSize = 17;
    nameStyle.fontWeight = QFont::Bold;
    nameStyle.overflow = AppText::Overflow::Ellipsis;
    nameStyle.maxLines = 1;
    m_name = new AppText(supplier.name, nameStyle, content);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_name);
    AppText::Style lineStyle;
    lineStyle.fontSize = 18;
    lineStyle.color = QColor(AppColors::grey700);
    for (const auto &[prefix, value] : {std::pair {QStringLiteral("Ref: "), supplier.contactPerson},
             std::pair {QStringLiteral("Tel: "), supplier.phone}}) {
        if (value.isEmpty())
            continue;
        auto *line = new AppText(prefix + value, lineStyle, content);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(line);
        m_lines << line;
    }
    row->addLayout(column, 1);

    m_edit = Icons::toolButton(
        QStringLiteral("edit"), QColor(AppColors::blueGrey), 22, QStringLiteral("Modifica Fornitore"), 40, content);
    m_history = Icons::toolButton(QStringLiteral("arrow_forward_ios"), QColor(AppColors::grey600), 22,
        QStringLiteral("Storico Fatture"), 40, content);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    row->addWidget(m_history, 0, Qt::AlignVCenter);
    setChild(content);

    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_supplier); });
    connect(m_history, &QToolButton::clicked, this, [this] { emit historyRequested(m_supplier); });
    connect(this, &AppCard::clicked, this, [this] { emit historyRequested(m_supplier); });
}

QStringList SupplierCard::lines() const
{
    QStringList texts;
    for (const AppText *line : m_lines)
        texts << line->text();
    return texts;
}
