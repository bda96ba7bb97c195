#include "theme.h"

#include <QApplication>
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

QString Theme::styleSheet()
{
    return QStringLiteral("QToolTip { color: white; background-color: #616161; border: none; padding: 4px 8px; }"
                          "#appBar { background-color: %1; }"
                          "#appBarTitle { color: #181C1F; }"
               "#appBar QToolButton { border: none; border-radius: 20px; background: transparent; }"
               "#appBar QToolButton:hover { background: rgba(0, 0, 0, 20); }"
               "#appBar QToolButton:pressed { background: rgba(0, 0, 0, 36); }"
                          "QScrollArea { border: none; background: transparent; }"
                          "QDialog { background-color: %1; }")
        .arg(background().name());
}

void Theme::apply(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(palette());
    app.setStyleSheet(styleSheet());
}
