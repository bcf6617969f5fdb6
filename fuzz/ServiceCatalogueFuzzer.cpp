// The service's cities file (CSV with quoted fields) and the rows read from it.
#include "FuzzTarget.h"

#include "service/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList problems;
    service::Catalogue::fromCsv(fuzz::bytes(data, size), &problems);
    return 0;
}
