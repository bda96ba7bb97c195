/*
 * Builds a scrolling column with the application icon, name and version, followed by one list item
 * for each entry of components(). Tapping an item calls openLicense, which finds the Navigator
 * above this widget and pushes a new page holding the licence text. licenseText joins the asset
 * files of a component and puts an Italian note in place of any file that cannot be read, so a
 * missing asset never stops the page from opening. components() is static and builds its list
 * afresh on each call.
 */
#include "licenses_screen.h"

#include "about_screen.h"
#include "app_colors.h"
#include "app_text.h"
#include "assets.h"
#include "icons.h"
#include "navigator.h"
#include "scrolling_column.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

LicensesScreen::LicensesScreen(const QString &applicationName, const QString &applicationVersion, QWidget *parent)
    : Scaffold(QStringLiteral("Licenze Open Source"), parent)
    , m_applicationName(applicationName)
    , m_applicationVersion(applicationVersion)
{
    setObjectName(QStringLiteral("licensesScreen"));
    // Only the column and its layout are filled here; body.scroll is what setBody receives once
    // every item is in place.
    const ScrollingColumn body(QMargins(20, 20, 20, 20));
    QWidget *column = body.column;
    QVBoxLayout *layout = body.layout;

    layout->addWidget(Icons::appIconLabel(64, column), 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    AppText::Style nameStyle;
    nameStyle.fontSize = 22;
    nameStyle.fontWeight = QFont::Bold;
    nameStyle.color = QColor(AppColors::blueGrey);
    nameStyle.textAlign = Qt::AlignCenter;
    auto *name = new AppText(applicationName, nameStyle, column);
    name->setObjectName(QStringLiteral("licensesApplicationName"));
    layout->addWidget(name);
    AppText::Style versionStyle;
    versionStyle.fontSize = 16;
    versionStyle.color = QColor(AppColors::grey);
    versionStyle.textAlign = Qt::AlignCenter;
    auto *version = new AppText(applicationVersion, versionStyle, column);
    version->setObjectName(QStringLiteral("licensesApplicationVersion"));
    layout->addWidget(version);
    layout->addSpacing(28);

    // Each item's lambda captures the component by value, so it keeps its own name and file list
    // after the temporary list from components() is gone.
    for (const Component &component : components()) {
        layout->addWidget(new AboutListItem(
            QStringLiteral("article"), component.name, component.license, QColor(AppColors::blueGrey),
            [this, component] { openLicense(component); }, column));
    }
    // The stretch after the last item keeps the items packed at the top when the column is taller
    // than its content.
    layout->addStretch();
    setBody(body.scroll);
}

QList<LicensesScreen::Component> LicensesScreen::components()
{
    // qVersion() reports the Qt library loaded at run time, so the name shows that version rather
    // than the one the program was built against.
    return {
        {QStringLiteral("Qt ") + QString::fromLatin1(qVersion()), QStringLiteral("GNU LGPL 3.0"),
            {QStringLiteral("assets/licenses/Qt.txt"), QStringLiteral("assets/licenses/LGPL-3.0.txt"),
                QStringLiteral("assets/licenses/GPL-3.0.txt")}},
        {QStringLiteral("SQLite"), QStringLiteral("Pubblico dominio"), {QStringLiteral("assets/licenses/SQLite.txt")}},
        {QStringLiteral("QtKeychain"), QStringLiteral("BSD 2-Clause"),
            {QStringLiteral("assets/licenses/QtKeychain.txt")}},
        {QStringLiteral("OpenSSL"), QStringLiteral("Apache License 2.0"),
            {QStringLiteral("assets/licenses/OpenSSL.txt")}},
        {QStringLiteral("Material Design Icons"), QStringLiteral("Apache License 2.0"),
            {QStringLiteral("assets/icons/LICENSE")}},
    };
}

QString LicensesScreen::licenseText(const Component &component)
{
    QStringList parts;
    for (const QString &file : component.files) {
        // Each file is read on its own: if one of the three Qt files fails, the page shows the
        // other two texts and a note naming the missing path in its place.
        try {
            parts << QString::fromUtf8(Assets::read(file)).trimmed();
        } catch (const std::exception &) {
            parts << QStringLiteral("Testo della licenza non disponibile (%1).").arg(file);
        }
    }
    // Three line breaks leave two blank lines between consecutive texts.
    return parts.join(QStringLiteral("\n\n\n"));
}

void LicensesScreen::openLicense(const Component &component)
{
    Navigator *navigator = Navigator::of(this);
    // Outside a Navigator the tap does nothing.
    if (!navigator)
        return;
    auto *page = new Scaffold(component.name);
    page->setObjectName(QStringLiteral("licenseTextScreen"));
    auto *text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("licenseText"));
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setAccessibleName(QStringLiteral("Testo della licenza di ") + component.name);
    // A fixed-width font keeps the columns and indentation of texts that are laid out with spaces.
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setPlainText(licenseText(component));
    text->document()->setDocumentMargin(20);
    page->setBody(text);
    navigator->push(page);
}
