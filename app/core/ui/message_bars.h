#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class AppText;
class QTimer;

// The feedback of every screen: a bar floating above the bottom of the main window, 450 wide, corner radius 16,
// the message in white, bold and centred, without buttons; it goes away by itself. `context` is any widget of the
// calling screen (also one inside a dialog opened over it). The calls return at once.
void showErrorSnack(QWidget *context, const QString &text); // red 800, 5 seconds: an invalid value, a failed action
void showWarningSnack(QWidget *context, const QString &text); // orange 800, 5 seconds: a missing input or precondition
void showSuccessSnack(QWidget *context, const QString &text); // green, 2 seconds: a completed action
// For a dialog whose action has just succeeded (the program's dialogs call it when they are accepted): the error and
// warning bars that it showed for the values it refused before no longer hold, and go, shown or still waiting, so
// that what follows shows at once.
void withdrawRefusals(QWidget *dialog);

// The message bar of one main window, created on first use as an overlay child of it. A bar asked for while
// another is shown waits in a queue and is shown when the one before has gone.
class MessageBarHost : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Error, Warning, Success };

    static constexpr int kErrorDurationMs = 5000;
    static constexpr int kWarningDurationMs = 5000;
    static constexpr int kSuccessDurationMs = 2000;
    static constexpr int kWidth = 450;
    static constexpr int kRadius = 16;
    static constexpr int kBottomMargin = 10;
    static constexpr int kSideMargin = 15;

    // The host of the main window of `context`, created when there is none yet.
    static MessageBarHost *of(QWidget *context);
    // The host of the main window of `context`, or null when no bar was ever asked for there.
    static MessageBarHost *find(QWidget *context);
    // Brings the window's bar above an overlay that was just opened.
    static void raiseIfPresent(QWidget *context);

    static QColor colorFor(Kind kind);
    static int durationFor(Kind kind);

    // Shows the bar now, or queues it while another is shown. `origin`: the dialog that asked for it, if any.
    void post(Kind kind, const QString &text, QWidget *origin = nullptr);
    // Removes the bar shown now and shows the next one in the queue, if any.
    void finishCurrent();
    // Removes the error and warning bars that `origin` asked for, the one shown now and those in the queue.
    void withdrawRefusals(const QWidget *origin);

    bool isShowingBar() const { return m_showing; }
    QString currentText() const;
    Kind currentKind() const { return m_current.kind; }
    QColor currentColor() const { return colorFor(m_current.kind); }
    int currentDurationMs() const { return m_showing ? durationFor(m_current.kind) : 0; }
    int queuedCount() const { return int(m_queue.size()); }
    QStringList queuedTexts() const;

signals:
    void barShown(const QString &text);
    void barHidden(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Bar
    {
        Kind kind = Kind::Success;
        QString text;
        QPointer<QWidget> origin;

        bool isRefusalOf(const QWidget *dialog) const { return kind != Kind::Success && origin && origin == dialog; }
    };

    explicit MessageBarHost(QWidget *window);
    void display(const Bar &bar);
    void place();

    QWidget *m_window;
    AppText *m_label = nullptr;
    QTimer *m_timer = nullptr;
    Bar m_current;
    bool m_showing = false;
    QList<Bar> m_queue;
};
