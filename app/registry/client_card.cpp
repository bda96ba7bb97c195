/*
 * Lays out one customer card: a painted round avatar with the initial, the name over the phone,
 * and two tool buttons. Every way of interacting is turned into editRequested or
 * vehiclesRequested, each carrying the card's own copy of the customer.
 */
#include "client_card.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kAvatarSize = 44;

// The round avatar with the customer's initial.
class Avatar : public QWidget
{
public:
    Avatar(const QString &letter, QWidget *parent)
        : QWidget(parent)
        , m_letter(letter)
    {
        setFixedSize(kAvatarSize, kAvatarSize);
        setAccessibleName(letter);
    }
    QString letter() const { return m_letter; }

protected:
    // Fills the whole widget rect with a circle drawn with no pen, so it has no outline. The
    // letter is then drawn centred at 20 pixels, bold.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(AppColors::blue100));
        painter.drawEllipse(rect());
        QFont font = painter.font();
        font.setPixelSize(20);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(AppColors::blue800));
        painter.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

} // namespace

QString ClientCard::avatarText(const QString &name)
{
    // Takes the first character and upper-cases it, e.g. "mario" gives "M". An empty name gives
    // "?".
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

ClientCard::ClientCard(const Client &client, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_client(client)
{
    setClickable(true);
    setAccessibleName(client.name);
    setCursor(Qt::PointingHandCursor);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(16);
    m_avatar = new Avatar(avatarText(client.name), content);
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    AppText::Style nameStyle;
    nameStyle.fontSize = 17;
    nameStyle.fontWeight = QFont::Bold;
    nameStyle.overflow = AppText::Overflow::Ellipsis;
    nameStyle.maxLines = 1;
    m_name = new AppText(client.name, nameStyle, content);
    AppText::Style phoneStyle;
    phoneStyle.fontSize = 15;
    phoneStyle.color = QColor(AppColors::grey700);
    phoneStyle.overflow = AppText::Overflow::Ellipsis;
    phoneStyle.maxLines = 1;
    m_phone = new AppText(client.phone, phoneStyle, content);
    // Both texts let mouse events through, so a tap on the name or the phone reaches the card and
    // fires its clicked signal.
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_phone->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(m_name);
    lines->addWidget(m_phone);
    row->addLayout(lines, 1);

    m_edit = Icons::toolButton(
        QStringLiteral("edit"), QColor(AppColors::blueGrey), 22, QStringLiteral("Modifica Dati"), 40, content);
    m_vehicles = Icons::toolButton(
        QStringLiteral("arrow_forward_ios"), QColor(AppColors::grey600), 22, QStringLiteral("Parco Auto"), 40, content);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    row->addWidget(m_vehicles, 0, Qt::AlignVCenter);
    setChild(content);

    // The lambdas emit m_client, copied at construction, so the signals keep the customer as the
    // card was built with.
    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_client); });
    connect(m_vehicles, &QToolButton::clicked, this, [this] { emit vehiclesRequested(m_client); });
    // A tap anywhere else on the card does the same as the arrow button.
    connect(this, &AppCard::clicked, this, [this] { emit vehiclesRequested(m_client); });
}

QString ClientCard::avatarLetter() const
{
    // The cast holds because the constructor only ever sets m_avatar to an Avatar.
    return static_cast<Avatar *>(m_avatar)->letter();
}
