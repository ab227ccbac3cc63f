#include "model/WorkPool.h"

#include <QThreadPool>

namespace glimmox {

QThreadPool* workPool()
{
    // Made on first use and ended with the program, like the global pool: its destructor
    // waits for the tasks still running.
    static QThreadPool pool;
    return &pool;
}

void keepPaintingHelpersFew()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace glimmox
