#pragma once

#include <QAbstractButton>

#include <functional>

class AppText;
class QLabel;

// A result row of the search dialogs: `leading` at the left, then `title` (size 17, bold) over `subtitle`
// (size 18, grey), each cut with an ellipsis after two lines, and a small grey forward arrow at the right;
// a light grey line runs under the row. A tap emits clicked() and runs the onTap action.
class AppListTile : public QAbstractButton
{
    Q_OBJECT
public:
    AppListTile(QWidget *leading, const QString &title, const QString &subtitle, QWidget *parent = nullptr);
    // The leading view as an icon by name, in grey, size 24.
    AppListTile(const QString &leadingIcon, const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    void setSubtitle(const QString &subtitle);
    QString subtitle() const;
    void setLeading(QWidget *leading);
    QWidget *leading() const { return m_leading; }
    void setOnTap(std::function<void()> onTap);

    AppText *titleView() const { return m_title; }
    AppText *subtitleView() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build(QWidget *leading, const QString &title, const QString &subtitle);

    QWidget *m_leading = nullptr;
    AppText *m_title = nullptr;
    AppText *m_subtitle = nullptr;
    QLabel *m_arrow = nullptr;
    QMetaObject::Connection m_onTap;
};
