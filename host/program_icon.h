#pragma once

#include <QIcon>
#include <QString>

// The program's icon from the PNG files "app_icon_<size>.png" of `folder`, at the sizes that title bars and task
// bars show, so that none is decoded large and scaled down. The files are read as PNG by their name: asking the
// image-format plugins which of them reads a file would load every plugin while the program starts. The files are
// read on another thread from the moment the icon is made, while the program starts; the icon waits for them only
// when it is first shown. Make it once the application object exists.
QIcon programIcon(const QString &folder);
