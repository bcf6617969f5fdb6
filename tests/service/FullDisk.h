#pragma once

namespace servicetest {

// While it lives, SQLite's default file system is one that can run out of
// space: while full, every write fails with SQLITE_FULL, as on a disk with
// no room left, and succeeds again once space is freed. Databases opened
// meanwhile must be closed before it goes.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    void fill();
    void free();
};

} // namespace servicetest
