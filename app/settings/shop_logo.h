#pragma once

#include <QString>

// The shop's logo: a copy of the picked picture in the data folder, named "shop_logo_" + the time in milliseconds
// + the picked file's extension, whose name the settings row keeps. Only names made that way count as a logo and
// are ever deleted: a row naming any other file (ribolta.db, say) has no logo.
namespace ShopLogo {

// "shop_logo_" + digits + ".jpg", ".jpeg" or ".png" (the extension in any letter case).
bool isLogoFileName(const QString &name);
// The logo file that a stored logoPath names: its last path component when that is a logo name, otherwise empty.
QString fileNameOf(const QString &logoPath);
// The logo file's place in the data folder.
QString fullPath(const QString &fileName);
// Copies the picked picture into the data folder as a new logo file and gives its name. Throws std::runtime_error
// (reason in Italian) when the picture is not a jpg, jpeg or png file or cannot be copied; nothing is left then.
QString copyPicked(const QString &pickedPath, qint64 msSinceEpoch);
// Deletes the logo file of that name; a name that is not a logo name is left alone. True when no such file is left.
bool deleteLogo(const QString &fileName);

} // namespace ShopLogo
