#include "dialog_backdrop.h"

#include "app_colors.h"
#include "message_bars.h"
#include "root_window.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The corner radius a dialog's panel is drawn with, kept on the dialog so that a dialog above it dims only its
// rounded shape.
const char kRadiusProperty[] = "_ribolta_panelRadius";

// The dialogs shown now, oldest first.
QList<QPointer<QDialog>> &openDialogs()
{
    static QList<QPointer<QDialog>> dialogs;
    return dialogs;
}

// Elevation shadow: soft, a little below the panel, as a Material dialog (elevation 24) casts it.
constexpr int kShadowBlur = 18;
constexpr int kShadowOffsetY = 6;
constexpr int kShadowStepAlpha = 5;

// One dimming layer: covers its host window, dims it and draws the shadow of the dialog above it.
class BackdropLayer : public QWidget
{
public:
    BackdropLayer(QWidget *host, QDialog *dialog, int radius)
        : QWidget(host)
        , m_dialog(dialog)
        , m_radius(radius)
    {
        setObjectName(QStringLiteral("dialogBackdrop"));
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QStringLiteral("Sfondo oscurato"));
        setAccessibleDescription(QStringLiteral("Un clic chiude la finestra di dialogo"));
        setGeometry(host->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath area;
        const int hostRadius = parentWidget()->property(kRadiusProperty).toInt();
        if (hostRadius > 0)
            area.addRoundedRect(QRectF(rect()), hostRadius, hostRadius);
        else
            area.addRect(QRectF(rect()));
        painter.setClipPath(area);
        painter.fillPath(area, AppColors::withOpacity(AppColors::black, DialogBackdrop::kBarrierOpacity));
        if (!m_dialog || !m_dialog->isVisible())
            return;
        // Concentric rounded outlines, each a little wider and fainter in sum: a shadow that fades outwards.
        const QRect panel(mapFromGlobal(m_dialog->mapToGlobal(QPoint(0, 0))), m_dialog->size());
        painter.setPen(Qt::NoPen);
        for (int spread = kShadowBlur; spread > 0; --spread) {
            QPainterPath step;
            step.addRoundedRect(
                QRectF(panel.adjusted(-spread, -spread + kShadowOffsetY, spread, spread + kShadowOffsetY)),
                m_radius + spread, m_radius + spread);
            painter.fillPath(step, QColor(0, 0, 0, kShadowStepAlpha));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (m_dialog && event->button() == Qt::LeftButton)
            QMetaObject::invokeMethod(m_dialog, &QDialog::reject, Qt::QueuedConnection);
    }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }

private:
    QPointer<QDialog> m_dialog;
    int m_radius;
};

} // namespace

DialogBackdrop::DialogBackdrop(QDialog *dialog, int radius)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_radius(radius)
{
    dialog->setProperty(kRadiusProperty, radius);
    dialog->installEventFilter(this);
}

DialogBackdrop::~DialogBackdrop()
{
    // A dialog deleted while shown takes its layers from the windows below with it.
    uncover();
}

QList<QWidget *> DialogBackdrop::layers() const
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &layer : m_layers)
        if (layer)
            shown.append(layer);
    return shown;
}

void DialogBackdrop::cover()
{
    uncover();
    QWidget *root = rootWindow(m_dialog->parentWidget());
    QList<QWidget *> hosts;
    if (root && root != m_dialog && root->isVisible())
        hosts.append(root);
    for (const QPointer<QDialog> &open : openDialogs()) {
        if (open && open != m_dialog && open->isVisible() && rootWindow(open->parentWidget()) == root)
            hosts.append(open);
    }
    openDialogs().append(m_dialog);
    for (QWidget *host : hosts) {
        auto *layer = new BackdropLayer(host, m_dialog, m_radius);
        layer->show();
        layer->raise();
        host->installEventFilter(this);
        m_layers.append(layer);
    }
    // Message bars stay readable over the dimming, as over a page dialog's.
    if (root)
        MessageBarHost::raiseIfPresent(root);
}

void DialogBackdrop::uncover()
{
    openDialogs().removeAll(m_dialog);
    openDialogs().removeAll(nullptr);
    for (const QPointer<QWidget> &layer : std::as_const(m_layers)) {
        if (!layer)
            continue;
        if (QWidget *host = layer->parentWidget())
            host->removeEventFilter(this);
        layer->hide();
        layer->deleteLater();
    }
    m_layers.clear();
}

bool DialogBackdrop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_dialog) {
        if (type == QEvent::Show) {
            cover();
        } else if (type == QEvent::Hide) {
            uncover();
        } else if (type == QEvent::Move || type == QEvent::Resize) {
            for (QWidget *layer : layers())
                layer->update();
        }
    } else if (type == QEvent::Resize) {
        for (QWidget *layer : layers()) {
            if (layer->parentWidget() == watched) {
                layer->setGeometry(layer->parentWidget()->rect());
                layer->raise();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
