// A SQLite file system laid over the real one that fails on purpose, for the stored-data fault
// tests: from a chosen write on it kills the process half-way through that write, reports a
// full disk, or refuses every write as a read-only folder would (also for root, whom file
// permissions do not stop). Installed as SQLite's default, so the stores under test use it.
#pragma once
#include <sqlite3.h>

#include <csignal>
#include <cstring>

namespace sh::test {

class FaultyDisk {
public:
    enum class Fault { None, KillAtWrite, FullAtWrite, ReadOnly };

    // From the `write`-th write (counting from 1) on, `fault` happens.
    static void Set(Fault fault, int write = 1) {
        Install();
        fault_ = fault;
        writesBeforeFault_ = write - 1;
        writes_ = 0;
    }
    static int Writes() { return writes_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // follows this struct in the same allocation
    };

    static void Install() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "faulty";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = Open;
        vfs_.xDelete = Delete;
        sqlite3_vfs_register(&vfs_, 1);
    }

    static bool Faulting() { return fault_ != Fault::None && writes_ >= writesBeforeFault_; }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        if (fault_ == Fault::ReadOnly && (flags & (SQLITE_OPEN_CREATE | SQLITE_OPEN_READWRITE))) {
            flags = (flags & ~(SQLITE_OPEN_CREATE | SQLITE_OPEN_READWRITE)) | SQLITE_OPEN_READONLY;
            if (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_TEMP_JOURNAL)) return SQLITE_CANTOPEN;
        }
        const int rc = real_->xOpen(real_, name, f->real, flags, outFlags);
        file->pMethods = rc == SQLITE_OK ? &methods_ : nullptr;
        return rc;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        if (fault_ == Fault::ReadOnly) return SQLITE_IOERR_DELETE;
        return real_->xDelete(real_, name, syncDir);
    }

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), data, amount, at);
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 at) {
        const bool fault = Faulting();
        ++writes_;
        if (fault && fault_ == Fault::KillAtWrite) {
            Real(f)->pMethods->xWrite(Real(f), data, amount / 2, at);  // a torn write, then death
            std::raise(SIGKILL);
        }
        if (fault && fault_ == Fault::FullAtWrite) return SQLITE_FULL;
        if (fault_ == Fault::ReadOnly) return SQLITE_READONLY;
        return Real(f)->pMethods->xWrite(Real(f), data, amount, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
    static int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    // Version 1 of the methods: no shared memory (xShm*) and no memory mapping (xFetch, xUnfetch).
    static inline const sqlite3_io_methods methods_ = {
        1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
        DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    static inline Fault fault_ = Fault::None;
    static inline int writesBeforeFault_ = 0;
    static inline int writes_ = 0;
};

}  // namespace sh::test
