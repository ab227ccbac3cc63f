#pragma once

class QThreadPool;

namespace glimmox {

// The pool on which the programs' own background work runs when a caller names no other:
// the engine's calculations, the decoding of a large deal library, the report's preparation.
// One thread per core, apart from QThreadPool::globalInstance().
//
// The global pool is Qt's: with Qt 6.4 the raster paint engine cuts every antialiased fill of
// more than about a hundred spans (a symbol, a rounded card, a chart's area) into parts for
// the global pool's threads and waits for them. For fills the size of a widget, waking a dozen
// threads costs more than the fill itself, and starting them is most of the cost of the first
// paint. The windowed programs keep the global pool to one thread (keepPaintingHelpersFew),
// and their heavy work, here, keeps every core.
QThreadPool* workPool();

// Limits QThreadPool::globalInstance() to one thread. For the programs with windows, before
// their first paint.
void keepPaintingHelpersFew();

} // namespace glimmox
