#pragma once

#include "app_card.h"

class AppText;
class QLabel;
class QPushButton;

// One question of the help page: a white card holding the question (size 17, bold, blue grey) with an expand
// arrow; a tap on the row opens or closes the answer under it, in a pale blue-grey box with rounded bottom
// corners. It starts closed and opens and closes by itself.
class FaqEntryTile : public AppCard
{
    Q_OBJECT
public:
    FaqEntryTile(const QString &question, const QString &answer, QWidget *parent = nullptr);

    QString question() const { return m_question; }
    QString answer() const { return m_answer; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // The row that opens and closes the answer.
    QPushButton *headerButton() const { return m_header; }
    // The box with the answer (hidden while closed).
    QWidget *answerBox() const { return m_answerBox; }

private:
    QString m_question;
    QString m_answer;
    bool m_expanded = false;
    QPushButton *m_header = nullptr;
    QLabel *m_arrow = nullptr;
    QWidget *m_answerBox = nullptr;
};
