#include "app/startup.h"

#include <QIcon>

// Resources of a static library are only linked in when referenced.
static void initAppResources()
{
    Q_INIT_RESOURCE(kdriver);
}

namespace kd::app {

namespace {
constexpr int kIconSizes[] = {16, 32, 48, 64, 96, 128, 256};
} // namespace

QIcon applicationIcon()
{
    initAppResources();
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/icons/kdriver-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace kd::app
