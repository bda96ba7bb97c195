// The Qt headers that nearly every source of the program includes, precompiled once and reused: parsing
// them is most of a source file's compile time.
#include <QApplication>
#include <QBoxLayout>
#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
