#pragma once

#include <QToolButton>

class AppTextField;

// The eye at the end of a password field: it hides what is typed at the start and flips between hiding and showing
// it on each press, with an open eye while the text is hidden and a crossed-out eye while it is shown. Its name for
// screen readers says what a press does ("Mostra password", "Nascondi password"); it has no tooltip.
class PasswordEye : public QToolButton
{
    Q_OBJECT
public:
    // Becomes the suffix of `field` (which owns it) and hides the field's text.
    explicit PasswordEye(AppTextField *field);

    bool isObscuring() const { return m_obscure; }
    void setObscuring(bool obscure);

signals:
    void toggled(bool obscuring);

private:
    AppTextField *m_field;
    bool m_obscure = true;
};
