/*
 * Builds a clickable row from a leading view, a title over a subtitle and a forward arrow, and
 * paints its own press, focus and hover shade plus a one-pixel line along its bottom. Both
 * constructors share build(), which lays out the row and then passes the first values through
 * setLeading, setTitle and setSubtitle, so later changes take the same path. The child views
 * ignore the mouse, so presses reach the button itself, and setOnTap keeps one connection from
 * clicked() to the action.
 */
#include "app_list_tile.h"

#include "app_colors.h"
#include "app_text.h"
#include "child_widgets.h"
#include "icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

AppListTile::AppListTile(QWidget *leading, const QString &title, const QString &subtitle, QWidget *parent)
    : QAbstractButton(parent)
{
    build(leading, title, subtitle);
}

AppListTile::AppListTile(const QString &leadingIcon, const QString &title, const QString &subtitle, QWidget *parent)
    : QAbstractButton(parent)
{
    // The icon name becomes a grey size-24 label, and from there the row is built as for any
    // leading view.
    build(Icons::label(leadingIcon, QColor(AppColors::grey600), 24), title, subtitle);
}

void AppListTile::build(QWidget *leading, const QString &title, const QString &subtitle)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height for width makes layouts ask the row for its height at the width they give it, so a
    // title or subtitle that wraps to two lines gets room.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 9); // the last pixel holds the line under the row
    row->setSpacing(16);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    AppText::Style titleStyle;
    titleStyle.fontSize = 17;
    titleStyle.fontWeight = QFont::Bold;
    titleStyle.overflow = AppText::Overflow::Ellipsis;
    titleStyle.maxLines = 2;
    m_title = new AppText(QString(), titleStyle, this);
    AppText::Style subtitleStyle;
    subtitleStyle.fontSize = 18;
    subtitleStyle.color = QColor(AppColors::grey600);
    subtitleStyle.overflow = AppText::Overflow::Ellipsis;
    subtitleStyle.maxLines = 2;
    m_subtitle = new AppText(QString(), subtitleStyle, this);
    // Views that ignore the mouse let hover, press and click land on the tile, which is what
    // shades and emits clicked().
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(m_title);
    lines->addWidget(m_subtitle);

    m_arrow = Icons::label(QStringLiteral("arrow_forward_ios"), QColor(AppColors::grey), 14, this);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);

    row->addLayout(lines, 1);
    row->addWidget(m_arrow, 0, Qt::AlignVCenter);

    // setLeading needs the row layout made above, since it inserts the view at index 0, ahead of
    // the text column.
    setLeading(leading);
    setTitle(title);
    setSubtitle(subtitle);
}

void AppListTile::setTitle(const QString &title)
{
    m_title->setText(title);
    // The button's own text and the accessible name follow the title, so both report what is
    // shown.
    setText(title);
    setAccessibleName(title);
}

QString AppListTile::title() const
{
    return m_title->text();
}

void AppListTile::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    // An empty subtitle is hidden, so it takes neither a line nor the spacing under the title.
    m_subtitle->setVisible(!subtitle.isEmpty());
    setAccessibleDescription(subtitle);
}

QString AppListTile::subtitle() const
{
    return m_subtitle->text();
}

void AppListTile::setLeading(QWidget *leading)
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    if (m_leading) {
        row->removeWidget(m_leading);
        // The replaced view leaves the row first and is deleted once control returns to the event
        // loop.
        m_leading->deleteLater();
    }
    m_leading = leading;
    if (leading) {
        leading->setParent(this);
        leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->insertWidget(0, leading, 0, Qt::AlignVCenter);
        showWithParent(this, leading);
    }
}

void AppListTile::setOnTap(std::function<void()> onTap)
{
    // A single tap action stays connected: the old connection is dropped before a new one is made,
    // and a null function only clears it.
    disconnect(m_onTap);
    if (onTap)
        m_onTap = connect(this, &QAbstractButton::clicked, this, [onTap] { onTap(); });
}

void AppListTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qreal overlay = 0;
    // A press, or focus that came from the keyboard, shades 12% black; hover alone shades 4%.
    // Focus from a mouse click gives no shade, because the window flag is set only by keyboard
    // focus changes.
    if (isDown())
        overlay = 0.12;
    else if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        overlay = 0.12;
    else if (underMouse())
        overlay = 0.04;
    if (overlay > 0)
        painter.fillRect(rect(), AppColors::withOpacity(AppColors::black, overlay));
    // This line fills the bottom pixel that the layout's bottom margin of 9, against 8 at the top,
    // keeps free.
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(AppColors::grey200));
}
