// The service's cities file (CSV with quoted fields) and the rows read from it.
#include "FuzzTarget.h"

#include "service/Catalogue.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList problems;
    service::Catalogue::fromCsv(fuzz::bytes(data, size), &problems);
    return 0;
}
