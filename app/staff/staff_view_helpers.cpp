/*
 * Small builders shared by the staff pages, most of them forwarding to CardParts or the shared
 * list builders with their own argument order. makeEmptyListPage() adds word wrap,
 * makeIconAvatar() derives an icon size, and makeNotedForm() builds a parentless column under a
 * grey note. closeAfterWrite() orders the steps after a write: reload the list, then close the
 * dialog, then show the success bar, guarding each step against the widgets having disappeared.
 */
#include "staff_view_helpers.h"

#include "app_colors.h"
#include "app_text.h"
#include "card_parts.h"
#include "message_bars.h"
#include "navigator.h"
#include "paged_list_view.h"

#include <QDialog>
#include <QPointer>

#include <QScrollArea>
#include <QVBoxLayout>

AppText *makeOneLineText(const QString &text, int fontSize, int weight, const QColor &color, QWidget *parent)
{
    return CardParts::cardText(text, fontSize, weight, color, parent, 1);
}

QWidget *makeEmptyListPage(const QString &text, AppText **label, QWidget *parent)
{
    AppText *view = nullptr;
    // The view pointer is filled even when the caller passes no `label`, so wrapping can be
    // switched on either way.
    QWidget *page = makeEmptyTextPage(text, &view, parent);
    view->setWordWrap(true);
    if (label)
        *label = view;
    return page;
}

QScrollArea *makeCardList(const QString &objectName, int topMargin, QVBoxLayout **layout, QWidget *parent)
{
    // Same call with `topMargin` moved to the end.
    return makeCardListArea(objectName, layout, parent, topMargin);
}

QWidget *makeIconAvatar(
    const QString &icon, const QColor &iconColor, const QColor &background, int size, QWidget *parent)
{
    // The icon is 26/44 of the avatar in integer arithmetic: 44 gives 26, 40 gives 23.
    return CardParts::roundAvatar(icon, size * 26 / 44, iconColor, background, size, parent);
}

QWidget *makeNotedForm(const QString &note, QVBoxLayout **column)
{
    // Returned without a parent; the caller must place it in a dialog or layout.
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    AppText::Style style;
    style.fontSize = 15;
    style.color = QColor(AppColors::grey700);
    auto *text = new AppText(note, style, form);
    text->setWordWrap(true);
    layout->addWidget(text);
    if (column)
        *column = layout;
    return form;
}

void closeAfterWrite(QDialog *dialog, QWidget *page, const std::function<void()> &reload, const QString &success)
{
    // QPointers so that a reload which deletes the dialog or the page is noticed rather than used.
    const QPointer<QDialog> self(dialog);
    const QPointer<QWidget> shown(page);
    // Reloading only for a page still shown.
    if (reload && stillShown(shown))
        reload();
    // Checked again after reload(), which may have removed either widget.
    if (!self || !stillShown(shown))
        return;
    // Closed first, then the snack is shown on the page beneath.
    self->accept();
    showSuccessSnack(shown, success);
}
