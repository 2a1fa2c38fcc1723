/*
 * Converts file names between std::string and QString through Qt's local file-name encoding.
 */
#include "composer/widgets/file_name_boundary.h"

#include <QFile>

QString FileNameToQString(const std::string& name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

std::string QStringToFileName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}
