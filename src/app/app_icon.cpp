#include "app/app_icon.h"

QIcon ApplicationIcon()
{
    Q_INIT_RESOURCE(app_icon); // the resource lives in a static library
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/app/icon/%1.png").arg(size), QSize(size, size));
    return icon;
}
