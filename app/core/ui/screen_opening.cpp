#include "screen_opening.h"

#include "navigator.h"
#include "page_dialog.h"
#include "screen_registry.h"

QWidget *openRegisteredScreen(QWidget *from, const QString &key, bool asDialog)
{
    QWidget *page = ScreenRegistry::build(key);
    if (!page)
        return nullptr;
    if (asDialog) {
        // A dialog over the page: a full-window layer covers its window; any other screen shows itself over
        // the window it is given.
        QWidget *window = from->window();
        if (auto *layer = qobject_cast<PageDialog *>(page)) {
            if (layer->parentWidget() != window)
                layer->setParent(window);
            layer->open();
            return page;
        }
        page->setParent(window, page->windowFlags());
        page->show();
        return page;
    }
    if (Navigator *navigator = Navigator::of(from)) {
        navigator->push(page);
        return page;
    }
    delete page;
    return nullptr;
}
