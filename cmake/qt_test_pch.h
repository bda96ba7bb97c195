// What every test includes besides the widgets: Qt Test, precompiled once per test folder (Qt Test's headers
// depend on the folder the test is built in).
#include "qt_widgets_pch.h"

#include <QtTest>
