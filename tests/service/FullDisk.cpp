/*
 * Puts a thin SQLite VFS over the default one, so that a test can make writes fail as if the disk
 * were full. Opening a file opens the real one behind a wrapper whose methods forward to it, and a
 * shared flag decides whether a write is passed on. All state is file-wide, so only one FullDisk
 * may exist at a time.
 */
#include "FullDisk.h"

#include <sqlite3.h>

#include <atomic>

namespace servicetest {
namespace {

// Atomic because a test may flip it while another thread is writing through SQLite.
std::atomic<bool> s_full = false;
sqlite3_vfs *s_disk = nullptr; // the real one underneath
sqlite3_vfs s_fillable;

// The real file lives right after this one, in the room SQLite allocates.
sqlite3_file *real(sqlite3_file *file)
{
    return file + 1;
}
const sqlite3_io_methods &methods(sqlite3_file *file)
{
    return *real(file)->pMethods;
}

// Filled by position, so the entries must keep the order of sqlite3_io_methods; 3 is the structure
// version that includes xFetch and xUnfetch. Only xWrite departs from plain forwarding.
const sqlite3_io_methods kFillable {
    3,
    [](sqlite3_file *f) { return methods(f).xClose(real(f)); },
    [](sqlite3_file *f, void *data, int amount, sqlite3_int64 offset) {
        return methods(f).xRead(real(f), data, amount, offset);
    },
    [](sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset) {
        return s_full ? SQLITE_FULL : methods(f).xWrite(real(f), data, amount, offset);
    },
    [](sqlite3_file *f, sqlite3_int64 size) { return methods(f).xTruncate(real(f), size); },
    [](sqlite3_file *f, int flags) { return methods(f).xSync(real(f), flags); },
    [](sqlite3_file *f, sqlite3_int64 *size) { return methods(f).xFileSize(real(f), size); },
    [](sqlite3_file *f, int lock) { return methods(f).xLock(real(f), lock); },
    [](sqlite3_file *f, int lock) { return methods(f).xUnlock(real(f), lock); },
    [](sqlite3_file *f, int *out) { return methods(f).xCheckReservedLock(real(f), out); },
    [](sqlite3_file *f, int op, void *arg) { return methods(f).xFileControl(real(f), op, arg); },
    [](sqlite3_file *f) { return methods(f).xSectorSize(real(f)); },
    [](sqlite3_file *f) { return methods(f).xDeviceCharacteristics(real(f)); },
    [](sqlite3_file *f, int page, int size, int extend, void volatile **out) {
        return methods(f).xShmMap(real(f), page, size, extend, out);
    },
    [](sqlite3_file *f, int offset, int n, int flags) {
        return methods(f).xShmLock(real(f), offset, n, flags);
    },
    [](sqlite3_file *f) { methods(f).xShmBarrier(real(f)); },
    [](sqlite3_file *f, int remove) { return methods(f).xShmUnmap(real(f), remove); },
    [](sqlite3_file *f, sqlite3_int64 offset, int amount, void **out) {
        return methods(f).xFetch(real(f), offset, amount, out);
    },
    [](sqlite3_file *f, sqlite3_int64 offset, void *page) {
        return methods(f).xUnfetch(real(f), offset, page);
    },
};

int openFile(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    // SQLite calls xClose after a failed open if pMethods is set. It is therefore set only when
    // the real file has methods, so that the close can be forwarded.
    file->pMethods = nullptr;
    const int result = s_disk->xOpen(s_disk, name, real(file), flags, outFlags);
    if (real(file)->pMethods)
        file->pMethods = &kFillable;
    return result;
}

} // namespace

FullDisk::FullDisk()
{
    s_full = false;
    s_disk = sqlite3_vfs_find(nullptr);
    // The copy keeps the real VFS's other functions, such as delete and access, which need no
    // wrapping.
    s_fillable = *s_disk;
    s_fillable.zName = "fillable";
    // SQLite allocates this many bytes per open file: the wrapper first, then the real file that
    // real() finds behind it.
    s_fillable.szOsFile = static_cast<int>(sizeof(sqlite3_file)) + s_disk->szOsFile;
    s_fillable.xOpen = openFile;
    // The 1 makes it the default, so databases opened without naming a VFS go through it.
    sqlite3_vfs_register(&s_fillable, 1);
}

FullDisk::~FullDisk()
{
    sqlite3_vfs_unregister(&s_fillable);
}

void FullDisk::fill()
{
    s_full = true;
}

void FullDisk::free()
{
    s_full = false;
}

} // namespace servicetest
