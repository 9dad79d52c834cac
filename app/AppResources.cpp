/*
 * Registers the picture resources once; every later call does nothing.
 */
#include "app/AppResources.h"

#include <QtGlobal>

static void initNumivaResource()
{
    Q_INIT_RESOURCE(numiva);
}

namespace numiva {

void initAppResources()
{
    static const bool done = (initNumivaResource(), true);
    Q_UNUSED(done);
}

}  // namespace numiva
