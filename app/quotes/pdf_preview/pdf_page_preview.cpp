// The page view of the document preview: the PDF's pages one under another, filling the view's width.

#include "app_colors.h"

#include <QIODevice>
#include <QPdfDocument>
#include <QPdfView>

namespace {

// The preview's pages fill its width, up to a quarter larger than their natural size on the screen: on a wide
// window a page stays readable as a whole instead of growing past the screen's height.
class PagePreview : public QPdfView
{
public:
    static constexpr double kLargestZoom = 1.25;

    using QPdfView::QPdfView;
    // The view owns its document, which is deleted after the view's own parts: let it go first, so that its
    // closing tells the view nothing.
    ~PagePreview() override { setDocument(nullptr); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        fitPages();
        QPdfView::resizeEvent(event);
    }

    // The space around the pages in the theme's blue grey; set once the style sheet has polished the view,
    // which would otherwise put its own palette back.
    void showEvent(QShowEvent *event) override
    {
        QPalette tinted = palette();
        tinted.setColor(QPalette::Dark, QColor(AppColors::blueGrey100));
        setPalette(tinted);
        QPdfView::showEvent(event);
    }

private:
    void fitPages()
    {
        if (!document() || document()->pageCount() == 0)
            return;
        const double natural = document()->pagePointSize(0).width() * logicalDpiX() / 72.0;
        const int available = viewport()->width() - documentMargins().left() - documentMargins().right();
        if (available > natural * kLargestZoom) {
            setZoomFactor(kLargestZoom);
            setZoomMode(ZoomMode::Custom);
        } else {
            setZoomMode(ZoomMode::FitToWidth);
        }
    }
};

} // namespace

// The view (a QPdfView that owns its QPdfDocument) of the PDF read from `pdf`, or nullptr when `pdf` holds no
// readable document.
extern "C" Q_DECL_EXPORT QWidget *ribolta_pdf_preview(QIODevice *pdf, QWidget *parent)
{
    auto *view = new PagePreview(parent);
    auto *document = new QPdfDocument(view);
    document->load(pdf);
    if (document->status() != QPdfDocument::Status::Ready) {
        delete view;
        return nullptr;
    }
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setPageSpacing(16);
    view->setDocumentMargins(QMargins(24, 16, 24, 16));
    view->setDocument(document);
    view->setStyleSheet(
        QStringLiteral("QPdfView { background: %1; border: none; }").arg(QColor(AppColors::blueGrey100).name()));
    return view;
}
