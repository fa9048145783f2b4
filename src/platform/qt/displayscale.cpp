#include "platform/qt/displayscale.h"

#include <QSettings>
#include <algorithm>

int keptscalepercent()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Brimwold", "TheBrimwold");
    if (settings.status() != QSettings::NoError)
        return 0;
    bool number = false;
    const int percent = settings.value(scalekey).toString().toInt(&number);
    if (!number || std::find(scalepercents.begin(), scalepercents.end(), percent) == scalepercents.end())
        return 0;
    return percent;
}

int applyscalesetting()
{
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        return 0;
    const int percent = keptscalepercent();
    if (percent == 0)
        return 0;
    // The chosen size stands as it is: the screen's own factor is not
    // multiplied in, so 100 % is the windows' own pixel size.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(percent / 100.0));
    return percent;
}
