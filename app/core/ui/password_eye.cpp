/*
 * Makes a tool button that becomes the suffix of a password field and toggles whether the field
 * obscures its text on each click. The icon and accessible name are kept in step with the state.
 */
#include "password_eye.h"

#include "app_colors.h"
#include "app_text_field.h"
#include "icons.h"

PasswordEye::PasswordEye(AppTextField *field)
    : QToolButton(field)
    , m_field(field)
{
    setObjectName(QStringLiteral("passwordEye"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setIconSize(QSize(24, 24));
    setFixedSize(40, 40);
    connect(this, &QToolButton::clicked, this, [this] {
        setObscuring(!m_obscure);
        // Emitted after the flip, carrying the new state.
        emit toggled(m_obscure);
    });
    field->setSuffix(this);
    // The call sets the field, icon and name at construction; the member's default alone would
    // leave the field unobscured.
    setObscuring(true);
}

void PasswordEye::setObscuring(bool obscure)
{
    m_obscure = obscure;
    m_field->setObscureText(obscure);
    setIcon(Icons::icon(
        obscure ? QStringLiteral("visibility") : QStringLiteral("visibility_off"), QColor(AppColors::grey600), 24));
    setAccessibleName(obscure ? QStringLiteral("Mostra password") : QStringLiteral("Nascondi password"));
}
