#include "theme.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStyleFactory>

// Tones of the seed's tonal palette, picked for a light Material scheme: primary at tone 40,
// its container at tone 90, neutral surfaces at tones 98 and 99.
QColor Theme::seedColor()
{
    return QColor(96, 125, 139);
}
QColor Theme::primary()
{
    return QColor(0x3B, 0x62, 0x73);
}
QColor Theme::onPrimary()
{
    return QColor(0xFF, 0xFF, 0xFF);
}
QColor Theme::primaryContainer()
{
    return QColor(0xBF, 0xE9, 0xFB);
}
QColor Theme::surface()
{
    return QColor(0xF6, 0xFA, 0xFD);
}
QColor Theme::background()
{
    return QColor(0xF6, 0xFA, 0xFD);
}
QColor Theme::outline()
{
    return QColor(0x71, 0x78, 0x7D);
}

QPalette Theme::palette()
{
    QPalette p;
    const QColor text(0x18, 0x1C, 0x1F);
    p.setColor(QPalette::Window, background());
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xEC, 0xF0, 0xF3));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0xE7, 0xEC, 0xEF));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, primary());
    p.setColor(QPalette::HighlightedText, onPrimary());
    p.setColor(QPalette::ToolTipBase, QColor(0x61, 0x61, 0x61));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x75, 0x75, 0x75));
    p.setColor(QPalette::Link, primary());
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9E, 0x9E, 0x9E));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9E, 0x9E, 0x9E));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9E, 0x9E, 0x9E));
    return p;
}

QString Theme::toolTipStyleSheet()
{
    return QStringLiteral("QToolTip { color: white; background-color: #616161; border: none; padding: 4px 8px; }");
}

QString Theme::appBarStyleSheet()
{
    return QStringLiteral("#appBar { background-color: %1; }"
                          "#appBarTitle { color: #181C1F; }"
                          "#appBar QToolButton { border: none; border-radius: 20px; background: transparent; }"
                          "#appBar QToolButton:hover { background: rgba(0, 0, 0, 20); }"
                          "#appBar QToolButton:pressed { background: rgba(0, 0, 0, 36); }")
        .arg(background().name());
}

namespace {

// A style sheet set on the application makes every widget of every page go through the style-sheet style: each
// one is matched against the rules when it is polished and drawn through it, whether a rule names it or not. The
// theme styles few widgets, so it gives each of them its look as it is polished: the tooltips and the app bars get
// their rules as their own style sheet, the scrolling areas are made frameless and their viewports see-through.
class ThemeStyler : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType())
            style(static_cast<QWidget *>(watched));
        return false;
    }

private:
    static void style(QWidget *widget)
    {
        if (auto *area = qobject_cast<QScrollArea *>(widget)) {
            makeSeeThrough(area);
        } else if (widget->inherits("QTipLabel")) {
            if (widget->styleSheet().isEmpty())
                widget->setStyleSheet(Theme::toolTipStyleSheet());
        } else if (widget->objectName() == QLatin1String("appBar")) {
            if (widget->styleSheet().isEmpty())
                widget->setStyleSheet(Theme::appBarStyleSheet());
        }
    }

    // No frame, and the viewport fills nothing: the page's background shows around the content. The content fills
    // itself with the application's window colour, as it always has, whatever a panel around the area has set.
    static void makeSeeThrough(QScrollArea *area)
    {
        area->setFrameShape(QFrame::NoFrame);
        area->viewport()->setAutoFillBackground(false);
        QWidget *content = area->widget();
        if (content && !content->testAttribute(Qt::WA_SetPalette))
            content->setPalette(QApplication::palette(content));
    }
};

} // namespace

void Theme::apply(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(palette());
    static QPointer<ThemeStyler> styler;
    if (!styler) {
        styler = new ThemeStyler(&app);
        app.installEventFilter(styler);
    }
}
