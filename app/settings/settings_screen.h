#pragma once

#include "password_eye.h"
#include "records.h"
#include "scaffold.h"

#include <QPointer>

class AppButton;
class AppText;
class AppTextField;
class DriveBackupActions;
class DriveBackupCard;
class LocalBackupCard;
class QDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class ToggleSwitch;

// "Impostazioni Officina": an administrator edits the shop's settings row (shop data, VAT rate, logo, whether a
// password is asked at start, the password of the account "admin"), which is written only on "SALVA"; leaving
// with changes not saved asks first. The backup cards export and restore the database file and show the
// cloud-drive backup. The page loads the row after its first frame, showing only a progress indicator until then.
class SettingsScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget *parent = nullptr);
    ~SettingsScreen() override;

    bool isLoading() const { return m_isLoading; }
    // The reason shown in place of the page when the settings could not be read; empty otherwise.
    QString loadErrorText() const;
    bool hasUnsavedChanges() const;
    bool requireLogin() const { return m_requireLogin; }
    bool obscurePassword() const { return m_eye->isObscuring(); }
    bool driveConnected() const { return m_driveConnected; }
    QString logoFileName() const { return m_logoFileName; }
    QString logoFullPath() const { return m_logoFullPath; }
    const ShopSettings &loadedSettings() const { return m_loadedSettings; }

    AppTextField *shopNameField() const { return m_shopName; }
    AppTextField *addressField() const { return m_address; }
    AppTextField *taxCodeField() const { return m_taxCode; }
    AppTextField *phoneField() const { return m_phone; }
    AppTextField *emailField() const { return m_email; }
    AppTextField *vatField() const { return m_vat; }
    AppTextField *newPasswordField() const { return m_newPassword; }
    // "Il nome è obbligatorio" under the shop name after a save without one; empty otherwise.
    QString shopNameError() const;
    ToggleSwitch *requireLoginSwitch() const { return m_requireLoginSwitch; }
    QToolButton *passwordEyeButton() const { return m_eye; }
    AppButton *saveButton() const { return m_save; }
    // True while the logo card shows the picture (false: the grey picture icon).
    bool isShowingLogo() const { return m_showingLogo; }
    // "CARICA LOGO OFFICINA" without a logo, "CAMBIA LOGO" with one.
    AppButton *pickLogoButton() const { return m_pickLogo; }
    QPushButton *removeLogoButton() const { return m_removeLogo; }
    QLabel *logoPreview() const { return m_logoPreview; }
    LocalBackupCard *localBackupCard() const { return m_localBackup; }
    DriveBackupCard *driveBackupCard() const { return m_driveBackup; }
    DriveBackupActions *driveBackupActions() const { return m_driveActions; }
    // The drive card follows: "Attivo" with "GESTISCI GOOGLE DRIVE", or "Non attivo" with "COLLEGA GOOGLE DRIVE".
    void setDriveConnected(bool connected);

    void loadSettingsScreen();
    void saveSettings();
    // Every way out of the page (back, a drawer entry, the logout, closing the window): leaves at once without
    // unsaved changes, otherwise after UnsavedChangesDialog, and only when the user chooses to leave. Without
    // `leaveBy` the page is taken off (back); with it, the changes are dropped and `leaveBy` takes the user away.
    void confirmLeaveSettings(std::function<void()> leaveBy = {});
    void pickShopLogo();
    void removeShopLogo();
    void exportLocalBackup();
    void importLocalBackup();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class View { Loading, LoadError, Page };
    QWidget *buildPage();
    QWidget *buildLogoCard();
    QWidget *buildSecurityCard();
    void showView(View view);
    // Brings "SALVA" in line with the state; runs on every key typed.
    void refresh();
    // Shows the logo (decoding its picture) and its buttons; runs only when the logo changes.
    void showLogo();
    // The same with the logo's picture already made (a null one: the grey picture icon).
    void showLogo(const QPixmap &picture);
    void restoreLocalBackup(const QString &backupPath);
    void finishLoading(const QString &logo, bool driveConnected);
    void leave(const std::function<void()> &leaveBy);
    // Puts the fields and the logo back as last loaded or saved.
    void discardChanges();
    // Deletes the logo copy picked since the last save; a logo file that the stored row names is kept.
    void discardUnsavedLogo();
    QString newPasswordText() const;

    bool m_isLoading = true;
    bool m_requireLogin = true;
    bool m_driveConnected = false;
    QString m_logoFileName;
    QString m_logoFullPath;
    ShopSettings m_loadedSettings;
    bool m_loadQueued = false;
    bool m_showingLogo = false;
    bool m_pickingLogo = false;
    QPointer<QDialog> m_leaveQuestion;

    QStackedWidget *m_views = nullptr;
    QWidget *m_loadingView = nullptr;
    AppText *m_loadError = nullptr;
    QScrollArea *m_page = nullptr;
    AppTextField *m_shopName = nullptr;
    AppText *m_shopNameError = nullptr;
    AppTextField *m_address = nullptr;
    AppTextField *m_taxCode = nullptr;
    AppTextField *m_phone = nullptr;
    AppTextField *m_email = nullptr;
    AppTextField *m_vat = nullptr;
    AppTextField *m_newPassword = nullptr;
    PasswordEye *m_eye = nullptr;
    ToggleSwitch *m_requireLoginSwitch = nullptr;
    AppButton *m_save = nullptr;
    QLabel *m_logoPreview = nullptr;
    AppButton *m_pickLogo = nullptr;
    QPushButton *m_removeLogo = nullptr;
    LocalBackupCard *m_localBackup = nullptr;
    DriveBackupCard *m_driveBackup = nullptr;
    DriveBackupActions *m_driveActions = nullptr;
};
