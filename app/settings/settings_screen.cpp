/*
 * Builds the shop settings page as a stack of three views (loading, load failure, form) and runs
 * its edit cycle. The first paint of the loading view queues loadSettingsScreen, which reads the
 * row through SettingsState, asks the drive service whether it is connected, and then lets
 * finishLoading show the form. Edits are compared with m_loadedSettings by hasUnsavedChanges,
 * which refresh uses to enable SALVA; saveSettings stores the row and then the password. A picked
 * logo is copied at once, and discardUnsavedLogo deletes copies the stored row does not name.
 * Backup buttons export the database, or pick, confirm and restore one.
 */
#include "settings_screen.h"

#include "password_eye.h"
#include "progress_indicator.h"

#include "amounts.h"
#include "app_button.h"
#include "app_card.h"
#include "app_colors.h"
#include "app_text.h"
#include "app_text_field.h"
#include "clock.h"
#include "database_helper.h"
#include "database_restore.h"
#include "dialog_helpers.h"
#include "drive_backup_actions.h"
#include "drive_backup_card.h"
#include "drive_backup_service.h"
#include "file_picker.h"
#include "file_saver.h"
#include "holder_registry.h"
#include "icons.h"
#include "local_backup.h"
#include "local_backup_card.h"
#include "local_restore_confirm_dialog.h"
#include "logo_image.h"
#include "message_bars.h"
#include "navigator.h"
#include "platform_registry.h"
#include "settings_state.h"
#include "shop_logo.h"
#include "toggle_switch.h"
#include "unsaved_changes_dialog.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Widest the form column may grow, in device-independent pixels.
constexpr int kPageMaxWidth = 900;
// Side of the square logo preview in device-independent pixels; roundedPicture multiplies it by
// the device pixel ratio, so 120 at ratio 2 decodes into 240×240.
constexpr int kLogoSize = 120;
const QString kShopNameRequired = QStringLiteral("Il nome è obbligatorio");

// Looks a service up by its interfaceName; with none registered it throws runtime_error carrying
// `missing`, so each caller's catch block shows that text in a snack like any other failure.
template<class Service> Service *platformService(const char *missing)
{
    auto *found = PlatformRegistry::instance().lookup<Service>(QString::fromLatin1(Service::interfaceName));
    if (!found)
        throw std::runtime_error(missing);
    return found;
}

// UTF-8 so that the Italian reasons thrown here keep their accented letters.
QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

AppText *sectionTitle(const QString &title, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = 18;
    style.fontWeight = QFont::Bold;
    style.color = QColor(AppColors::blueGrey700);
    auto *text = new AppText(title, style, parent);
    // The top margin of 16 separates each section from the one above it.
    text->setContentsMargins(0, 16, 0, 4);
    return text;
}

// A section's content in a card as wide as the page.
AppCard *sectionCard(QWidget *content, const QString &name)
{
    auto *card = new AppCard(content, QColor(AppColors::grey300));
    card->setMargin(QMargins(0, 0, 0, 0));
    card->setAccessibleName(name);
    return card;
}

AppText *helperText(const QString &text, QWidget *parent, const QColor &color = QColor(AppColors::grey600))
{
    AppText::Style style;
    style.fontSize = 13;
    style.color = color;
    auto *view = new AppText(text, style, parent);
    view->setWordWrap(true);
    view->setContentsMargins(12, 0, 0, 0);
    return view;
}

AppTextField *textField(const QString &label, const QString &icon, QWidget *parent)
{
    auto *field = new AppTextField(label, parent);
    // An empty icon name means a field without a prefix icon.
    if (!icon.isEmpty())
        field->setPrefixIcon(icon);
    return field;
}

// A field with its helper text under it.
QWidget *withHelper(AppTextField *field, AppText *helper)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(field);
    column->addWidget(helper);
    return box;
}

// The picture with rounded corners, fitted into a square of `size`. Throws std::runtime_error (reason in Italian)
// when the file cannot be read as a picture.
QPixmap roundedPicture(const QString &path, int size, qreal ratio)
{
    // Target size in physical pixels: 120 at ratio 1.5 gives 180×180.
    const QSize pixels = QSize(size, size) * ratio;
    const QImage image = LogoImage::read(path, pixels);
    // KeepAspectRatio keeps the shape, so a 400×200 picture fitted into 180×180 becomes 180×90,
    // and the pixmap below takes that size, not the square.
    const QImage scaled = image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap rounded(scaled.size());
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // The radius of 12 is in logical pixels, so it is multiplied by the ratio because the pixmap
    // is in physical pixels.
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(scaled.size())), 12 * ratio, 12 * ratio);
    painter.setClipPath(clip);
    painter.drawImage(0, 0, scaled);
    painter.end();
    // With the ratio set, the pixmap is drawn at its logical size, e.g. 180 physical pixels show
    // as 120.
    rounded.setDevicePixelRatio(ratio);
    return rounded;
}

} // namespace

// All three views and every field are built here, before any data exists; the form is filled and
// shown only after the load.
SettingsScreen::SettingsScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Impostazioni Officina"), parent)
{
    setObjectName(QStringLiteral("settingsScreen"));
    useAppDrawer();
    // The back button asks without `leaveBy`, so accepting the question pops this page.
    setOnBack([this] { confirmLeaveSettings(); });
    // Returning true lets a navigation go at once; returning false holds it, and
    // confirmLeaveSettings calls `leaveLater` only if the user agrees to drop the changes.
    setLeaveCheck([this](std::function<void()> leaveLater) {
        if (!hasUnsavedChanges())
            return true;
        confirmLeaveSettings(std::move(leaveLater));
        return false;
    });

    m_save = new AppButton(QStringLiteral("SALVA"), QStringLiteral("save"));
    m_save->setObjectName(QStringLiteral("saveSettingsButton"));
    m_save->setBackgroundColor(QColor(AppColors::orange));
    m_save->setForegroundColor(Qt::white);
    // refresh already disables SALVA without changes; the check is repeated so a click that
    // arrives with nothing changed writes nothing.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (hasUnsavedChanges())
            saveSettings();
    });
    addActionWidget(m_save);
    addActionSpacing(12);

    m_views = new QStackedWidget;
    // Loading: a progress indicator in the middle of an empty page.
    m_loadingView = new QWidget(m_views);
    auto *loadingLayout = new QVBoxLayout(m_loadingView);
    loadingLayout->addWidget(makeProgressIndicator(m_loadingView), 0, Qt::AlignCenter);
    // eventFilter watches this view's paint events to start the load after its first frame.
    m_loadingView->installEventFilter(this);
    m_views->addWidget(m_loadingView);

    // A failed load: the reason and a way to try again; the app bar stays.
    auto *failure = new QWidget(m_views);
    auto *failureLayout = new QVBoxLayout(failure);
    failureLayout->setContentsMargins(32, 32, 32, 32);
    failureLayout->setSpacing(16);
    failureLayout->addStretch(1);
    failureLayout->addWidget(
        Icons::label(QStringLiteral("error_outline"), QColor(AppColors::red800), 56, failure), 0, Qt::AlignHCenter);
    AppText::Style errorStyle;
    errorStyle.fontSize = 16;
    errorStyle.fontWeight = QFont::Bold;
    errorStyle.color = QColor(AppColors::red800);
    errorStyle.textAlign = Qt::AlignCenter;
    m_loadError = new AppText(QString(), errorStyle, failure);
    m_loadError->setObjectName(QStringLiteral("settingsLoadError"));
    m_loadError->setWordWrap(true);
    failureLayout->addWidget(m_loadError);
    auto *retry = new AppButton(QStringLiteral("RIPROVA"), QStringLiteral("refresh"), failure);
    retry->setMinimumHeight(48);
    // Retry calls the load directly, because m_loadQueued is already true and the paint filter
    // would not start it again.
    connect(retry, &QPushButton::clicked, this, [this] {
        showView(View::Loading);
        loadSettingsScreen();
    });
    failureLayout->addWidget(retry, 0, Qt::AlignHCenter);
    failureLayout->addStretch(1);
    m_views->addWidget(failure);

    // The views are added in the order Loading, LoadError, Page, which must match the View enum
    // because showView uses int(view) as the index.
    m_page = new QScrollArea(m_views);
    m_page->setObjectName(QStringLiteral("settingsPage"));
    m_page->setWidgetResizable(true);
    m_page->setFrameShape(QFrame::NoFrame);
    // buildPage creates every field connected below, so it has to run before those connections.
    m_page->setWidget(buildPage());
    m_views->addWidget(m_page);
    setBody(m_views);

    // Each change of text re-runs refresh, and through it hasUnsavedChanges.
    for (AppTextField *field : {m_shopName, m_address, m_taxCode, m_phone, m_email, m_vat, m_newPassword})
        connect(field, &QLineEdit::textChanged, this, &SettingsScreen::refresh);
    connect(m_requireLoginSwitch, &QAbstractButton::toggled, this, [this](bool on) {
        // The switch is copied into m_requireLogin, which hasUnsavedChanges and saveSettings read
        // instead of the switch.
        m_requireLogin = on;
        refresh();
    });
    // The loading view hides the app bar and SALVA until the load ends.
    showView(View::Loading);
}

SettingsScreen::~SettingsScreen()
{
    // A logo copy picked but never saved is deleted with the page; the stored logo stays.
    discardUnsavedLogo();
}

QWidget *SettingsScreen::buildPage()
{
    auto *outer = new QWidget;
    auto *centre = new QHBoxLayout(outer);
    centre->setContentsMargins(20, 8, 20, 32);
    auto *content = new QWidget(outer);
    content->setMaximumWidth(kPageMaxWidth);
    centre->addWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    column->addWidget(sectionTitle(QStringLiteral("Logo Aziendale"), content));
    // buildLogoCard creates m_logoPreview, m_pickLogo and m_removeLogo, which showLogo updates
    // later.
    column->addWidget(buildLogoCard());

    column->addWidget(sectionTitle(QStringLiteral("Dati Aziendali"), content));
    m_shopName = textField(QStringLiteral("Nome Officina / Ragione Sociale"), QStringLiteral("storefront"), content);
    m_shopNameError = helperText(kShopNameRequired, content, QColor(AppColors::red700));
    m_shopNameError->setObjectName(QStringLiteral("shopNameError"));
    m_shopNameError->hide();
    column->addWidget(withHelper(m_shopName, m_shopNameError));
    m_address = textField(QStringLiteral("Indirizzo Completo"), QStringLiteral("home"), content);
    m_taxCode = textField(QStringLiteral("P. IVA / C.F."), QStringLiteral("receipt"), content);
    auto *addressRow = new QHBoxLayout;
    addressRow->setSpacing(16);
    // With stretch factors 2 and 1, the address takes two thirds of the row and the tax code one
    // third.
    addressRow->addWidget(m_address, 2);
    addressRow->addWidget(m_taxCode, 1);
    column->addLayout(addressRow);
    m_phone = textField(QStringLiteral("Telefono"), QStringLiteral("phone"), content);
    m_phone->setKeyboardType(AppTextField::KeyboardType::Phone);
    m_email = textField(QStringLiteral("Email"), QStringLiteral("email"), content);
    m_email->setKeyboardType(AppTextField::KeyboardType::Email);
    auto *contactRow = new QHBoxLayout;
    contactRow->setSpacing(16);
    contactRow->addWidget(m_phone, 1);
    contactRow->addWidget(m_email, 1);
    column->addLayout(contactRow);

    column->addWidget(sectionTitle(QStringLiteral("Configurazione Fiscale"), content));
    m_vat = textField(QStringLiteral("Aliquota IVA %"), QStringLiteral("account_balance"), content);
    m_vat->setSuffixText(QStringLiteral("%"));
    m_vat->setKeyboardType(AppTextField::KeyboardType::Decimal);
    // The filter limits which characters can be typed; the text is parsed only when it is compared
    // or saved.
    m_vat->setInputFilters({AppTextField::amountCharacters()});
    auto *vatRow = new QHBoxLayout;
    vatRow->setSpacing(16);
    vatRow->addWidget(withHelper(m_vat, helperText(QStringLiteral("Usa 0 per regime forfettario"), content)), 1);
    AppText::Style noteStyle;
    noteStyle.fontSize = 14;
    noteStyle.color = QColor(AppColors::blueGrey700);
    auto *note = new AppText(QStringLiteral("Modificando questo valore, i nuovi preventivi useranno automaticamente "
                                            "la nuova aliquota."),
        noteStyle, content);
    note->setWordWrap(true);
    vatRow->addWidget(note, 1, Qt::AlignTop);
    column->addLayout(vatRow);

    column->addWidget(sectionTitle(QStringLiteral("Sicurezza e Accesso"), content));
    column->addWidget(buildSecurityCard());

    column->addWidget(sectionTitle(QStringLiteral("Backup Database"), content));
    m_localBackup = new LocalBackupCard(content);
    connect(m_localBackup->exportButton(), &QPushButton::clicked, this, &SettingsScreen::exportLocalBackup);
    connect(m_localBackup->restoreButton(), &QPushButton::clicked, this, &SettingsScreen::importLocalBackup);
    column->addWidget(m_localBackup);
    m_driveBackup = new DriveBackupCard(content);
    // The drive card's actions are handled by DriveBackupActions, which gets this screen and the
    // card.
    m_driveActions = new DriveBackupActions(this, m_driveBackup);
    column->addWidget(m_driveBackup);
    column->addStretch(1);
    return outer;
}

QWidget *SettingsScreen::buildLogoCard()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(24);
    m_logoPreview = new QLabel(content);
    m_logoPreview->setObjectName(QStringLiteral("logoPreview"));
    // The fixed square keeps the card's height steady; a picture narrower than the square is
    // centred in it.
    m_logoPreview->setFixedSize(kLogoSize, kLogoSize);
    m_logoPreview->setAlignment(Qt::AlignCenter);
    m_logoPreview->setAccessibleName(QStringLiteral("Logo dell'officina"));
    row->addWidget(m_logoPreview);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_pickLogo = new AppButton(QStringLiteral("CARICA LOGO OFFICINA"), QStringLiteral("upload"), content);
    m_pickLogo->setMinimumHeight(44);
    connect(m_pickLogo, &QPushButton::clicked, this, &SettingsScreen::pickShopLogo);
    buttons->addWidget(m_pickLogo, 0, Qt::AlignLeft);
    m_removeLogo = makeTextButton(QStringLiteral("Rimuovi logo"), QColor(AppColors::red), content);
    connect(m_removeLogo, &QPushButton::clicked, this, &SettingsScreen::removeShopLogo);
    buttons->addWidget(m_removeLogo, 0, Qt::AlignLeft);
    buttons->addStretch(1);
    row->addLayout(buttons, 1);

    return sectionCard(content, QStringLiteral("Logo Aziendale"));
}

QWidget *SettingsScreen::buildSecurityCard()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(8);

    auto *switchRow = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText::Style titleStyle;
    titleStyle.fontSize = 16;
    titleStyle.fontWeight = QFont::Bold;
    texts->addWidget(new AppText(QStringLiteral("Richiedi password all'avvio"), titleStyle, content));
    AppText::Style subtitleStyle;
    subtitleStyle.fontSize = 14;
    subtitleStyle.color = QColor(AppColors::grey700);
    auto *subtitle
        = new AppText(QStringLiteral("Disattiva per saltare la schermata di login ed entrare subito in officina."),
            subtitleStyle, content);
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    switchRow->addLayout(texts, 1);
    m_requireLoginSwitch = new ToggleSwitch(content);
    m_requireLoginSwitch->setObjectName(QStringLiteral("requireLoginSwitch"));
    m_requireLoginSwitch->setAccessibleName(QStringLiteral("Richiedi password all'avvio"));
    // At build time m_requireLogin still holds its default; finishLoading sets the loaded value
    // later with the switch's signals blocked.
    m_requireLoginSwitch->setChecked(m_requireLogin);
    switchRow->addWidget(m_requireLoginSwitch, 0, Qt::AlignVCenter);
    column->addLayout(switchRow);

    auto *rule = new QFrame(content);
    rule->setFixedHeight(1);
    // A one-pixel line drawn by a stylesheet background separates the switch from the password
    // section.
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(QColor(AppColors::grey300).name()));
    column->addSpacing(8);
    column->addWidget(rule);
    column->addSpacing(8);

    AppText::Style headingStyle;
    headingStyle.fontSize = 16;
    headingStyle.fontWeight = QFont::Bold;
    column->addWidget(new AppText(QStringLiteral("Cambia Password di Accesso"), headingStyle, content));
    m_newPassword = textField(QStringLiteral("Nuova Password"), QStringLiteral("lock"), content);
    // Hidden behind "•", one for each character.
    m_newPassword->setStyleSheet(
        m_newPassword->styleSheet() + QStringLiteral(" QLineEdit { lineedit-password-character: 8226; }"));
    // The eye hides the text at the start; the page keeps a tooltip beside its name.
    m_eye = new PasswordEye(m_newPassword);
    m_eye->setObjectName(QStringLiteral("passwordEyeButton"));
    // PasswordEye changes its accessible name when toggled; the connection below keeps the tooltip
    // matching it.
    m_eye->setToolTip(m_eye->accessibleName());
    connect(m_eye, &PasswordEye::toggled, this, [this] { m_eye->setToolTip(m_eye->accessibleName()); });
    column->addWidget(withHelper(
        m_newPassword, helperText(QStringLiteral("Lascia vuoto per non modificare la password attuale"), content)));

    return sectionCard(content, QStringLiteral("Sicurezza e Accesso"));
}

bool SettingsScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The load starts once the loading view has drawn its first frame.
    if (watched == m_loadingView && event->type() == QEvent::Paint && !m_loadQueued) {
        m_loadQueued = true;
        // Queued, so the load runs after this paint event has returned and the indicator is
        // already on screen.
        QMetaObject::invokeMethod(this, &SettingsScreen::loadSettingsScreen, Qt::QueuedConnection);
    }
    return Scaffold::eventFilter(watched, event);
}

void SettingsScreen::showView(View view)
{
    m_views->setCurrentIndex(int(view));
    // The loading view has no title bar; a failed load keeps the title and the menu.
    setAppBarVisible(view != View::Loading);
    // SALVA is shown only with the form; whether it is enabled is decided separately by refresh.
    m_save->setVisible(view == View::Page);
}

QString SettingsScreen::loadErrorText() const
{
    // The old reason stays in the label after a retry, so it is reported only while the failure
    // view is current.
    return m_views->currentIndex() == int(View::LoadError) ? m_loadError->text() : QString();
}

QString SettingsScreen::shopNameError() const
{
    // A hidden label means there is no error to report.
    return m_shopNameError->isHidden() ? QString() : m_shopNameError->text();
}

QString SettingsScreen::newPasswordText() const
{
    // As the login reads what is typed: surrounding blanks do not count, blanks alone are no password.
    return m_newPassword->text().trimmed();
}

void SettingsScreen::loadSettingsScreen()
{
    // The QPointer becomes null if the screen is deleted during a call below, and it is checked
    // before any widget is touched.
    const QPointer<SettingsScreen> page(this);
    ShopSettings settings;
    try {
        // A missing SettingsState is thrown into the same catch block, so it shows on the failure
        // view like a failed read.
        SettingsState *state = holder<SettingsState>();
        if (!state)
            throw std::runtime_error("impostazioni non disponibili");
        state->loadShopSettings();
        settings = state->settings();
    } catch (const std::exception &error) {
        if (stillShown(page)) {
            m_loadError->setText(QStringLiteral("Errore nel caricamento delle impostazioni: ") + errorText(error));
            showView(View::LoadError);
        }
        return;
    }
    if (!stillShown(page))
        return;

    // Each setText fires textChanged and so refresh, but m_isLoading is still true, so
    // hasUnsavedChanges returns false and SALVA stays disabled.
    m_shopName->setText(settings.shopName);
    m_address->setText(settings.address);
    m_taxCode->setText(settings.taxCode);
    m_phone->setText(settings.phone);
    m_email->setText(settings.email);
    // The rate's shortest text with a decimal point: 22 → "22.0", 10.5 → "10.5".
    m_vat->setText(decimalWithPoint(settings.vatRate));
    // Only a logo file that the program made and that is still there counts as the logo.
    QString logo = ShopLogo::fileNameOf(settings.logoPath);
    // A logo whose file is gone is loaded as no logo, both in the reference and on the page, so
    // the page starts with no change and the next save stores the row without it.
    if (!logo.isEmpty() && !QFileInfo::exists(ShopLogo::fullPath(logo)))
        logo.clear();
    m_loadedSettings = settings;
    m_loadedSettings.logoPath = logo;
    // The page shows once the cloud-drive service has said whether the drive is connected.
    if (DriveBackupService *drive = holder<DriveBackupService>()) {
        // The answer may come later, so the callback captures the QPointer and the logo name by
        // value; until then m_isLoading stays true and the form reports no changes.
        drive->isLoggedIn([page, logo](bool connected) {
            if (stillShown(page))
                page->finishLoading(logo, connected);
        });
        return;
    }
    // Without a drive service the page shows the drive as not connected.
    finishLoading(logo, false);
}

void SettingsScreen::finishLoading(const QString &logo, bool driveConnected)
{
    // Ends the load: switch, drive card and logo are set first, then m_isLoading is cleared before
    // the form is shown and SALVA is refreshed.
    m_driveConnected = driveConnected;
    m_requireLogin = m_loadedSettings.requireLogin;
    {
        // Blocked so that the toggled handler, which would set m_requireLogin and refresh, does
        // not run; the value is already set above.
        const QSignalBlocker blocker(m_requireLoginSwitch);
        m_requireLoginSwitch->setChecked(m_requireLogin);
    }
    m_driveBackup->setDriveConnected(m_driveConnected);
    m_logoFileName = logo;
    m_logoFullPath = logo.isEmpty() ? QString() : ShopLogo::fullPath(logo);
    // From here on hasUnsavedChanges compares the fields with m_loadedSettings.
    m_isLoading = false;
    showView(View::Page);
    showLogo();
    refresh();
}

void SettingsScreen::setDriveConnected(bool connected)
{
    m_driveConnected = connected;
    m_driveBackup->setDriveConnected(connected);
}

bool SettingsScreen::hasUnsavedChanges() const
{
    // While loading nothing counts as changed, so the leave check passes and SALVA stays disabled.
    if (m_isLoading)
        return false;
    const ShopSettings &loaded = m_loadedSettings;
    if (m_shopName->text() != loaded.shopName || m_address->text() != loaded.address
        || m_taxCode->text() != loaded.taxCode || m_phone->text() != loaded.phone || m_email->text() != loaded.email)
        return true;
    // A VAT text that is no number counts as the loaded rate.
    if (parseAmount(m_vat->text()).value_or(loaded.vatRate) != loaded.vatRate)
        return true;
    if (m_requireLogin != loaded.requireLogin)
        return true;
    // Picking or removing a logo changes m_logoFileName, while the reference keeps the stored
    // name.
    if (m_logoFileName != loaded.logoPath)
        return true;
    // Any password that is not blanks alone counts as a change, because newPasswordText trims it.
    return !newPasswordText().isEmpty();
}

void SettingsScreen::refresh()
{
    m_save->setEnabled(hasUnsavedChanges());
}

void SettingsScreen::showLogo()
{
    QPixmap picture;
    // A missing file or a picture that cannot be decoded leaves `picture` null, and the grey icon
    // is shown.
    if (!m_logoFullPath.isEmpty() && QFileInfo::exists(m_logoFullPath)) {
        try {
            picture = roundedPicture(m_logoFullPath, kLogoSize, devicePixelRatioF());
        } catch (const std::exception &) {
            // The grey picture icon stands in for a logo that cannot be read.
        }
    }
    showLogo(picture);
}

void SettingsScreen::showLogo(const QPixmap &picture)
{
    // A null picture selects the grey icon on a rounded grey square.
    m_showingLogo = !picture.isNull();
    if (m_showingLogo) {
        m_logoPreview->setPixmap(picture);
        m_logoPreview->setStyleSheet(QString());
    } else {
        m_logoPreview->setPixmap(Icons::pixmap(QStringLiteral("image"), QColor(AppColors::grey), 56));
        m_logoPreview->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 12px;").arg(QColor(AppColors::grey200).name()));
    }
    // The buttons follow m_logoFileName, not the decoding: a named logo that cannot be read still
    // shows "CAMBIA LOGO" and the remove button.
    const bool hasLogo = !m_logoFileName.isEmpty();
    m_pickLogo->setLabel(hasLogo ? QStringLiteral("CAMBIA LOGO") : QStringLiteral("CARICA LOGO OFFICINA"));
    m_pickLogo->setAccessibleName(m_pickLogo->label());
    m_removeLogo->setVisible(hasLogo);
}

void SettingsScreen::saveSettings()
{
    const QPointer<SettingsScreen> page(this);
    // The one check of the form: a name, even of blanks only.
    if (m_shopName->text().isEmpty()) {
        m_shopNameError->show();
        return;
    }
    m_shopNameError->hide();

    ShopSettings value;
    // The row is written with id 1 on each save.
    value.id = 1;
    value.shopName = m_shopName->text();
    value.address = m_address->text();
    value.taxCode = m_taxCode->text();
    value.phone = m_phone->text();
    value.email = m_email->text();
    // Here a rate text that parseAmount cannot read is stored as 22.0, whereas hasUnsavedChanges
    // treats such a text as the loaded rate.
    value.vatRate = parseAmount(m_vat->text()).value_or(22.0);
    value.requireLogin = m_requireLogin;
    value.logoPath = m_logoFileName;
    // Taken before m_loadedSettings is replaced below, because the file it names may have to be
    // deleted.
    const QString previousLogo = m_loadedSettings.logoPath;
    try {
        SettingsState *state = holder<SettingsState>();
        if (!state)
            throw std::runtime_error("impostazioni non disponibili");
        // On failure the reference, the logo files and the password are left as they were, and a
        // snack tells why.
        state->saveShopSettings(value);
    } catch (const std::exception &error) {
        if (stillShown(page))
            showErrorSnack(page, QStringLiteral("Errore nel salvataggio delle impostazioni: ") + errorText(error));
        return;
    }
    // The row is stored: it is the new reference, and the logo file it no longer names can go.
    m_loadedSettings = value;
    if (previousLogo != value.logoPath)
        ShopLogo::deleteLogo(previousLogo);

    const QString password = newPasswordText();
    if (!password.isEmpty()) {
        int changed = 0;
        try {
            // The result is how many accounts got the new password; zero is reported below as the
            // account "admin" not existing.
            changed = DatabaseHelper::instance().updateAdminPassword(password);
        } catch (const std::exception &error) {
            if (stillShown(page)) {
                // The settings are already stored, so refresh leaves SALVA enabled only for the
                // password that remains in its field.
                refresh();
                showErrorSnack(page, QStringLiteral("Errore nel salvataggio della password: ") + errorText(error));
            }
            return;
        }
        if (changed == 0) {
            if (stillShown(page)) {
                refresh();
                showErrorSnack(page,
                    QStringLiteral("Impostazioni salvate, ma la password non è stata cambiata: l'account \"admin\" "
                                   "non esiste."));
            }
            return;
        }
        // The field is cleared only after success; its textChanged runs refresh.
        m_newPassword->clear();
    }
    if (!stillShown(page))
        return;
    refresh();
    showSuccessSnack(page, QStringLiteral("Impostazioni Salvate con successo!"));
}

void SettingsScreen::confirmLeaveSettings(std::function<void()> leaveBy)
{
    // With nothing to lose the page leaves without a question.
    if (!hasUnsavedChanges()) {
        leave(leaveBy);
        return;
    }
    // One question at a time: a second way out tried while it is asked waits for the answer to the first.
    if (m_leaveQuestion && m_leaveQuestion->isVisible())
        return;
    // Deleted on close, so m_leaveQuestion, a QPointer, becomes null once the question is
    // answered.
    auto *dialog = new UnsavedChangesDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_leaveQuestion = dialog;
    const QPointer<SettingsScreen> page(this);
    // `leaveBy` is copied into the handler, and only an accepted answer leaves, after checking the
    // page still exists.
    connect(dialog, &QDialog::finished, this, [page, leaveBy](int result) {
        if (result == QDialog::Accepted && stillShown(page))
            page->leave(leaveBy);
    });
    // open() returns at once; the answer arrives later through finished.
    dialog->open();
}

void SettingsScreen::leave(const std::function<void()> &leaveBy)
{
    // Going back: only the unsaved logo copy is deleted; the fields are not reset because the page
    // is taken off.
    if (!leaveBy) {
        discardUnsavedLogo();
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
        return;
    }
    // The page may stay below the next one: what was not saved is dropped, as going back drops it.
    discardChanges();
    leaveBy();
}

void SettingsScreen::discardChanges()
{
    // Runs before m_logoFileName is reset below, because it deletes the copy by the current name.
    discardUnsavedLogo();
    const ShopSettings &loaded = m_loadedSettings;
    m_shopName->setText(loaded.shopName);
    m_address->setText(loaded.address);
    m_taxCode->setText(loaded.taxCode);
    m_phone->setText(loaded.phone);
    m_email->setText(loaded.email);
    m_vat->setText(decimalWithPoint(loaded.vatRate));
    // Each setText and clear runs refresh through textChanged; the final refresh covers the switch
    // and the logo, which have no such signal here.
    m_newPassword->clear();
    m_shopNameError->hide();
    m_requireLogin = loaded.requireLogin;
    {
        const QSignalBlocker blocker(m_requireLoginSwitch);
        m_requireLoginSwitch->setChecked(m_requireLogin);
    }
    m_logoFileName = loaded.logoPath;
    m_logoFullPath = loaded.logoPath.isEmpty() ? QString() : ShopLogo::fullPath(loaded.logoPath);
    showLogo();
    refresh();
}

void SettingsScreen::discardUnsavedLogo()
{
    // Nothing is deleted without a logo, or when the current name is the stored one.
    if (!m_logoFileName.isEmpty() && m_logoFileName != m_loadedSettings.logoPath)
        ShopLogo::deleteLogo(m_logoFileName);
}

void SettingsScreen::pickShopLogo()
{
    // Blocks a second picker while one is open, e.g. on a second click during the dialog.
    if (m_pickingLogo)
        return;
    m_pickingLogo = true;
    const QPointer<SettingsScreen> page(this);
    QString picked;
    try {
        picked = platformService<FilePicker>("finestra di scelta dei file non disponibile")
                     ->pickFile(QStringLiteral("Seleziona il Logo dell'Officina"),
                         {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")}, window());
        // If the screen was deleted while the picker was open, no member is touched, not even the
        // flag.
        if (!stillShown(page))
            return;
        m_pickingLogo = false;
        if (picked.isEmpty())
            return;
        // A picture that cannot be read would show nowhere, neither here nor on the documents: it is refused
        // before the logo changes. Then the new copy; the one shown until now goes only when it was never saved.
        const QPixmap picture = roundedPicture(picked, kLogoSize, devicePixelRatioF());
        // The copy is made with the pick time in milliseconds passed to copyPicked.
        const QString name = ShopLogo::copyPicked(picked, Clock::now().toMSecsSinceEpoch());
        // The previous unsaved copy goes before the name is replaced; a stored logo is kept until
        // a save.
        discardUnsavedLogo();
        m_logoFileName = name;
        m_logoFullPath = ShopLogo::fullPath(name);
        // The picture decoded above is reused, so the file is not read a second time.
        showLogo(picture);
        refresh();
    } catch (const std::exception &error) {
        if (!stillShown(page))
            return;
        // The flag is cleared here too, so a failed pick does not block the next one.
        m_pickingLogo = false;
        showErrorSnack(page, QStringLiteral("Errore nel caricamento del logo: ") + errorText(error));
    }
}

void SettingsScreen::removeShopLogo()
{
    // The saved logo's file stays until a save stores a row without it.
    discardUnsavedLogo();
    // When a logo was stored, clearing the name makes hasUnsavedChanges report a change.
    m_logoFileName.clear();
    m_logoFullPath.clear();
    showLogo();
    refresh();
}

void SettingsScreen::exportLocalBackup()
{
    const QPointer<SettingsScreen> page(this);
    try {
        // The database path is read before the save dialog is shown.
        const QString databasePath = DatabaseHelper::instance().database().path();
        const QString chosen = platformService<FileSaver>("finestra di salvataggio non disponibile")
                                   ->askSavePath(QStringLiteral("Salva copia di sicurezza"),
                                       LocalBackup::defaultExportName(Clock::now()), {QStringLiteral("db")}, window());
        // An empty path means the dialog was cancelled; nothing is written and no message is
        // shown.
        if (chosen.isEmpty())
            return;
        // The target file is worked out by exportTarget from the chosen path and the database
        // path.
        LocalBackup::exportDatabaseTo(LocalBackup::exportTarget(chosen, databasePath));
        if (stillShown(page))
            showSuccessSnack(page, QStringLiteral("Backup salvato con successo!"));
    } catch (const std::exception &error) {
        if (stillShown(page))
            showErrorSnack(page, QStringLiteral("Errore durante il backup: ") + errorText(error));
    }
}

void SettingsScreen::importLocalBackup()
{
    const QPointer<SettingsScreen> page(this);
    QString picked;
    try {
        // No extension filter is given, so any file can be picked; the name is checked after the
        // pick.
        picked = platformService<FilePicker>("finestra di scelta dei file non disponibile")
                     ->pickFile(QStringLiteral("Seleziona il file di backup (.db)"), {}, window());
    } catch (const std::exception &error) {
        if (stillShown(page))
            showErrorSnack(page, QStringLiteral("Errore durante il ripristino: ") + errorText(error));
        return;
    }
    if (picked.isEmpty())
        return;
    // Only the file name is checked here, not its content.
    if (!LocalBackup::isBackupFileName(picked)) {
        if (stillShown(page))
            showErrorSnack(page, QStringLiteral("Formato non valido. Seleziona un file di backup .db"));
        return;
    }
    if (!stillShown(page))
        return;
    // The restore replaces the database, so it runs only after this dialog is accepted; `picked`
    // is copied into the handler.
    auto *dialog = new LocalRestoreConfirmDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [page, picked](int result) {
        if (result == QDialog::Accepted && stillShown(page))
            page->restoreLocalBackup(picked);
    });
    dialog->open();
}

void SettingsScreen::restoreLocalBackup(const QString &backupPath)
{
    const QPointer<SettingsScreen> page(this);
    try {
        // On failure the program goes on with its current database and shows the reason.
        DatabaseRestore::replaceDatabaseWith(backupPath);
    } catch (const std::exception &error) {
        if (stillShown(page))
            showErrorSnack(page, QStringLiteral("Errore durante il ripristino: ") + errorText(error));
        return;
    }
    // endProgram is called only after a successful replace.
    DatabaseRestore::endProgram();
}
