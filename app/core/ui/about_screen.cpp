/*
 * Builds the about page and the cards it lists. The constructor sets the title and drawer, builds
 * the body, then queues loadAppVersion so the version is read only after construction returns;
 * until then m_versionText holds the loading placeholder. buildBody lays out the icon, name and
 * version label in a scrolling column, then the cards. The version label is kept in m_version so
 * the later load can replace its text. Each card's tap either pushes a screen onto the enclosing
 * Navigator or opens a page resolved against the product's web site.
 */
#include "about_screen.h"

#include "app_colors.h"
#include "app_text.h"
#include "help_faq_screen.h"
#include "icons.h"
#include "licenses_screen.h"
#include "navigator.h"
#include "scrolling_column.h"
#include "support_actions.h"
#include "update_check.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The icon in `color` on a circle of the same colour at 10 % opacity.
QLabel *tintedCircleIcon(const QString &icon, const QColor &color, QWidget *parent)
{
    // The 24-pixel icon is drawn at (10, 10), leaving 10 on each side: 10 + 24 + 10 = 44.
    constexpr int kDiameter = 44;
    auto *label = new QLabel(parent);
    label->setFixedSize(kDiameter, kDiameter);
    const qreal ratio = label->devicePixelRatioF();
    // Sized in device pixels and marked with the ratio, so painting still works in 44 logical
    // units: at ratio 2 the pixmap is 88 by 88.
    QPixmap circle(qRound(kDiameter * ratio), qRound(kDiameter * ratio));
    circle.setDevicePixelRatio(ratio);
    circle.fill(Qt::transparent);
    QPainter painter(&circle);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::withOpacity(color, 0.1));
    painter.drawEllipse(QRectF(0, 0, kDiameter, kDiameter));
    painter.drawPixmap(QPointF(10, 10), Icons::pixmap(icon, color, 24, QStringLiteral("filled"), ratio));
    painter.end();
    label->setPixmap(circle);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

AppText *sectionTitle(const QString &text, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = 18;
    style.fontWeight = QFont::Bold;
    style.color = QColor(AppColors::grey);
    return new AppText(text, style, parent);
}

} // namespace

AboutListItem::AboutListItem(const QString &icon, const QString &title, const QString &subtitle, const QColor &color,
    std::function<void()> onTap, QWidget *parent)
    : AppCard(parent)
    , m_title(title)
{
    setMargin(QMargins(0, 0, 0, 10));
    setClickable(true);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);

    auto *row = new QWidget;
    // Clicks pass through the row and its children to the card, whose clicked signal runs onTap.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(16);
    layout->addWidget(tintedCircleIcon(icon, color, row));
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    AppText::Style titleStyle;
    titleStyle.fontSize = 18;
    titleStyle.fontWeight = QFont::Bold;
    titleStyle.color = QColor(AppColors::darkText);
    lines->addWidget(new AppText(title, titleStyle, row));
    AppText::Style subtitleStyle;
    subtitleStyle.fontSize = 18;
    subtitleStyle.color = QColor(AppColors::grey700);
    lines->addWidget(new AppText(subtitle, subtitleStyle, row));
    layout->addLayout(lines, 1);
    layout->addWidget(Icons::label(QStringLiteral("arrow_forward_ios"), QColor(AppColors::grey), 16, row));
    setChild(row);
    // onTap is moved into the lambda, and an empty function is checked, so a card built without an
    // action does nothing on a tap.
    connect(this, &AppCard::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

AboutScreen::AboutScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Informazioni e Supporto"), parent)
{
    setObjectName(QStringLiteral("aboutScreen"));
    useAppDrawer();
    setBody(buildBody());
    // The version is read once the page is up; until then the page says it is loading.
    QMetaObject::invokeMethod(this, &AboutScreen::loadAppVersion, Qt::QueuedConnection);
}

QWidget *AboutScreen::buildBody()
{
    const ScrollingColumn body(QMargins(20, 20, 20, 20));
    QWidget *column = body.column;
    QVBoxLayout *layout = body.layout;

    layout->addWidget(Icons::appIconLabel(100, column), 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    AppText::Style nameStyle;
    nameStyle.fontSize = 24;
    nameStyle.fontWeight = QFont::Bold;
    nameStyle.color = QColor(AppColors::blueGrey);
    nameStyle.textAlign = Qt::AlignCenter;
    layout->addWidget(new AppText(QStringLiteral("Ribolta"), nameStyle, column));
    layout->addSpacing(4);
    AppText::Style versionStyle;
    versionStyle.fontSize = 18;
    versionStyle.color = QColor(AppColors::grey);
    versionStyle.textAlign = Qt::AlignCenter;
    // Built from m_versionText, which is still the placeholder here because buildBody runs in the
    // constructor, before the queued load.
    m_version = new AppText(m_versionText, versionStyle, column);
    m_version->setObjectName(QStringLiteral("aboutVersion"));
    layout->addWidget(m_version);
    layout->addSpacing(40);

    layout->addWidget(sectionTitle(QStringLiteral("SUPPORTO E GUIDE"), column));
    layout->addSpacing(10);
    layout->addWidget(new AboutListItem(QStringLiteral("help_outline"), QStringLiteral("Guida all'uso e FAQ"),
        QStringLiteral("Scopri come utilizzare al meglio l'app"), QColor(AppColors::blue), [this] {
            if (Navigator *navigator = Navigator::of(this))
                navigator->push(new HelpFaqScreen);
        }));
    layout->addSpacing(20);

    layout->addWidget(sectionTitle(QStringLiteral("LEGALE"), column));
    layout->addSpacing(10);
    // Each link is resolved relative to this URL: a base ending in "/" gets the file name
    // appended, while a base without one has its last path segment replaced.
    const QUrl site = productWebSite();
    layout->addWidget(new AboutListItem(QStringLiteral("privacy_tip"), QStringLiteral("Informativa sulla Privacy"),
        QStringLiteral("Come proteggiamo i tuoi dati"), QColor(AppColors::teal),
        [this, site] { openExternalLink(this, site.resolved(QUrl(QStringLiteral("privacy.html")))); }));
    layout->addWidget(new AboutListItem(QStringLiteral("description"), QStringLiteral("Termini di Servizio"),
        QStringLiteral("Condizioni d'uso dell'applicazione"), QColor(AppColors::orange),
        [this, site] { openExternalLink(this, site.resolved(QUrl(QStringLiteral("terms.html")))); }));
    layout->addWidget(new AboutListItem(QStringLiteral("code"), QStringLiteral("Licenze Open Source"),
        QStringLiteral("Software di terze parti utilizzato"), QColor(AppColors::blueGrey), [this] { openLicenses(); }));
    layout->addStretch();
    return body.scroll;
}

void AboutScreen::loadAppVersion()
{
    const QString version = runningVersion();
    // With no version, the placeholder stays. If stillShown reports the page gone, the queued call
    // leaves m_versionText untouched as well.
    if (version.isEmpty() || !stillShown(this))
        return;
    m_versionText = version;
    m_version->setText(version);
}

QList<AboutListItem *> AboutScreen::items() const
{
    // Searches all descendants recursively, so the cards are found even though they sit inside the
    // scroll area's column rather than directly under the screen.
    return findChildren<AboutListItem *>();
}

void AboutScreen::openLicenses()
{
    // Outside a Navigator nothing opens. The licences page gets the version text as it is at the
    // tap, which is the placeholder if the load has not finished.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new LicensesScreen(QStringLiteral("Ribolta"), m_versionText));
}
