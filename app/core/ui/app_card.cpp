/*
 * A rounded, bordered card that holds one child widget and can be made clickable. The layout
 * margins are the card's outer margin plus one pixel for the border. cardRect is the rectangle
 * inside that outer margin and is used both for painting and for hit tests. Painting pieces the
 * card together from a small cached image of the corners and one-pixel side runs. It falls back to
 * drawing the whole shape when the screen's pixel ratio is not 1 or when the card is too small to
 * hold the pieces. Mouse press and release, Space, Return and Enter all end in click, which emits
 * clicked only while the card is clickable and enabled.
 */
#include "app_card.h"

#include "accessible_role.h"
#include "app_colors.h"
#include "child_widgets.h"

#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

AppCard::AppCard(QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
{
}

AppCard::AppCard(QWidget *child, const QColor &borderColor, QWidget *parent)
    : QWidget(parent)
    , m_borderColor(borderColor)
{
    // The card starts as a plain group; setClickable switches the role to Button and back.
    setAccessibleRole(this, QAccessible::Grouping);
    setAttribute(Qt::WA_Hover);
    auto *box = new QVBoxLayout(this);
    box->setSpacing(0);
    // applyMargins reads layout(), so it has to come after the box is created.
    applyMargins();
    setChild(child);
}

void AppCard::setChild(QWidget *child)
{
    // Setting the current child again does nothing, so that child is not deleted and re-added.
    if (m_child == child)
        return;
    if (m_child) {
        layout()->removeWidget(m_child);
        // The old child is deleted later rather than at once, so a call made from inside one of
        // its own events does not destroy it while that event runs.
        m_child->deleteLater();
    }
    m_child = child;
    if (child) {
        layout()->addWidget(child);
        showWithParent(this, child);
    }
}

void AppCard::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void AppCard::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void AppCard::setMargin(const QMargins &margin)
{
    m_margin = margin;
    applyMargins();
}

void AppCard::applyMargins()
{
    // One extra pixel on each side keeps the child clear of the 1-pixel border. For example, the
    // default margin 16, 8, 16, 8 gives layout margins of 17, 9, 17, 9.
    layout()->setContentsMargins(m_margin + QMargins(1, 1, 1, 1));
    update();
}

void AppCard::setClickable(bool clickable)
{
    m_clickable = clickable;
    setAccessibleRole(this, clickable ? QAccessible::Button : QAccessible::Grouping);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Only a clickable card takes keyboard focus, and it needs focus to receive Space or Enter in
    // keyPressEvent.
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

QRect AppCard::cardRect() const
{
    return rect().marginsRemoved(m_margin);
}

void AppCard::click()
{
    // Clicks made in code pass the same test as user input, so they do nothing on a card that is
    // not clickable or is disabled.
    if (m_clickable && isEnabled())
        emit clicked();
}

namespace {

// The card's rounded rectangle (fill, overlay, border) drawn on `painter` in `card`, a rectangle of whole pixels.
void paintCardShape(
    QPainter &painter, const QRect &card, const QColor &background, const QColor &overlay, const QColor &border)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Moving in by half a pixel puts the 1-pixel pen on pixel centres, so the border stays sharp
    // along the straight edges.
    shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), AppCard::kRadius, AppCard::kRadius);
    painter.fillPath(shape, background);
    if (overlay.alpha() > 0)
        painter.fillPath(shape, overlay);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
}

// A small card drawn once per look: its corners and a one-pixel run of each side, which the card's own size is
// pieced together from. Filling an antialiased shape the size of a whole card on every paint costs some ten times
// more, and every card of a list looks the same.
struct CardPieces
{
    // kCorner is the radius plus the border pixel, 13. kSide is 27: two corners plus one middle
    // column and one middle row.
    static constexpr int kCorner = AppCard::kRadius + 1;
    static constexpr int kSide = 2 * kCorner + 1;
    QPixmap pixmap;
    QColor centre;
};

const CardPieces &cardPieces(const QColor &background, const QColor &overlay, const QColor &border)
{
    // The cache is static, so every card shares it. The key is the three colours in ARGB hex. Once
    // it holds more than 64 looks it is emptied completely before the new look is added.
    static QHash<QString, CardPieces> cache;
    const QString key
        = QStringLiteral("%1|%2|%3").arg(background.rgba(), 8, 16).arg(overlay.rgba(), 8, 16).arg(border.rgba(), 8, 16);
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    // The image is premultiplied ARGB and starts transparent, so the antialiased corners blend
    // with whatever lies under the card.
    QImage image(CardPieces::kSide, CardPieces::kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paintCardShape(painter, image.rect(), background, overlay, border);
    }
    if (cache.size() > 64)
        cache.clear();
    // The centre colour is sampled at (13, 13), the crossing of the middle row and column. It lies
    // inside the border, so it holds only the fill and the overlay.
    return *cache.insert(
        key, CardPieces {QPixmap::fromImage(image), image.pixelColor(CardPieces::kCorner, CardPieces::kCorner)});
}

} // namespace

void AppCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor overlay(Qt::transparent);
    if (m_clickable && isEnabled()) {
        qreal opacity = 0;
        // Pressed and keyboard focus share the 0.10 black tint and hover uses 0.04. Only one
        // applies, and only on a clickable, enabled card.
        if (m_pressed)
            opacity = 0.10;
        else if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
            opacity = 0.10;
        else if (underMouse())
            opacity = 0.04;
        if (opacity > 0)
            overlay = AppColors::withOpacity(AppColors::black, opacity);
    }
    const QRect card = cardRect();
    constexpr int c = CardPieces::kCorner;
    // The pieces are 1x pixels, so a pixel ratio other than 1 draws the full shape instead. So
    // does a card narrower or shorter than 27, where the corners would overlap.
    if (painter.device()->devicePixelRatioF() != 1.0 || card.width() < CardPieces::kSide
        || card.height() < CardPieces::kSide) {
        paintCardShape(painter, card, m_background, overlay, m_borderColor);
        return;
    }
    const CardPieces &pieces = cardPieces(m_background, overlay, m_borderColor);
    const QPixmap &pm = pieces.pixmap;
    // right and bottom are the left and top edges of the far corners. For example, a card at x 16
    // and 200 wide gives 16 + 199 + 1 − 13 = 203, so that corner covers 203 to 215.
    const int right = card.right() + 1 - c;
    const int bottom = card.bottom() + 1 - c;
    const int middleWidth = card.width() - 2 * c;
    const int middleHeight = card.height() - 2 * c;
    painter.drawPixmap(QRect(card.left(), card.top(), c, c), pm, QRect(0, 0, c, c));
    // The source x c + 1 = 14 skips the single middle column and takes the image's right 13
    // columns.
    painter.drawPixmap(QRect(right, card.top(), c, c), pm, QRect(c + 1, 0, c, c));
    painter.drawPixmap(QRect(card.left(), bottom, c, c), pm, QRect(0, c + 1, c, c));
    painter.drawPixmap(QRect(right, bottom, c, c), pm, QRect(c + 1, c + 1, c, c));
    // Each edge stretches its one-pixel run of the image across the length between the corners.
    painter.drawPixmap(QRect(card.left() + c, card.top(), middleWidth, c), pm, QRect(c, 0, 1, c));
    painter.drawPixmap(QRect(card.left() + c, bottom, middleWidth, c), pm, QRect(c, c + 1, 1, c));
    painter.drawPixmap(QRect(card.left(), card.top() + c, c, middleHeight), pm, QRect(0, c, c, 1));
    painter.drawPixmap(QRect(right, card.top() + c, c, middleHeight), pm, QRect(c + 1, c, c, 1));
    // The middle is a flat fill with the sampled centre colour instead of scaled pixels.
    painter.fillRect(QRect(card.left() + c, card.top() + c, middleWidth, middleHeight), pieces.centre);
}

void AppCard::mousePressEvent(QMouseEvent *event)
{
    // Presses in the margin outside cardRect are not taken and go to the base class.
    if (m_clickable && event->button() == Qt::LeftButton && cardRect().contains(event->position().toPoint())) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void AppCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        update();
        // The press state is cleared on every left release, but a click happens only if the
        // release is still inside the card. Dragging off the card therefore cancels the click.
        if (cardRect().contains(event->position().toPoint()))
            click();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AppCard::keyPressEvent(QKeyEvent *event)
{
    if (m_clickable
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}
