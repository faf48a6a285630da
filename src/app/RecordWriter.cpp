// The record's file is written with the system's own calls, not through a stream: a stream
// cannot say how much of a write reached the file, nor cut a line that did not reach it whole.
#include "app/RecordWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/FileNames.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

struct FileFacts {
    bool regular = false;
    int64_t size = 0;
    uint64_t device = 0, inode = 0;
};

#ifdef _WIN32
constexpr int CreateFlags = _O_RDWR | _O_APPEND | _O_BINARY | _O_NOINHERIT;

int OpenNew(const std::string& path) {
    return _wopen(FilePath(path).c_str(), CreateFlags | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
}
int OpenExisting(const std::string& path) {
    return _wopen(FilePath(path).c_str(), CreateFlags);
}
int StandardOutput() {
    // Text mode would turn each '\n' into "\r\n": a record is the same bytes everywhere.
    const int fd = _fileno(stdout);
    _setmode(fd, _O_BINARY);
    return fd;
}
long long WriteSome(int fd, const char* bytes, size_t count) {
    return _write(fd, bytes, static_cast<unsigned>(std::min<size_t>(count, 1u << 30)));
}
long long ReadAt(int fd, char* bytes, size_t count, int64_t offset) {
    if (_lseeki64(fd, offset, SEEK_SET) < 0)
        return -1;
    return _read(fd, bytes, static_cast<unsigned>(count));
}
bool Truncate(int fd, int64_t size) {
    return _chsize_s(fd, size) == 0;
}
bool Sync(int fd) {
    return _commit(fd) == 0;
}
void CloseFile(int fd) {
    _close(fd);
}
bool FactsOf(int fd, FileFacts& facts) {
    struct _stat64 s;
    if (_fstat64(fd, &s) != 0)
        return false;
    facts.regular = (s.st_mode & _S_IFMT) == _S_IFREG;
    facts.size = s.st_size;
    return true;
}
// Windows does not let a file that is open be removed or renamed, nor its folder: the file is
// always still there.
bool SameFileAt(const std::string&, const FileFacts&) {
    return true;
}
#else
constexpr int CreateFlags = O_RDWR | O_APPEND | O_CLOEXEC;

int OpenNew(const std::string& path) {
    return ::open(path.c_str(), CreateFlags | O_CREAT | O_EXCL, 0666);
}
int OpenExisting(const std::string& path) {
    return ::open(path.c_str(), CreateFlags);
}
int StandardOutput() {
    return STDOUT_FILENO;
}
long long WriteSome(int fd, const char* bytes, size_t count) {
    return ::write(fd, bytes, count);
}
long long ReadAt(int fd, char* bytes, size_t count, int64_t offset) {
    return ::pread(fd, bytes, count, static_cast<off_t>(offset));
}
bool Truncate(int fd, int64_t size) {
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}
bool Sync(int fd) {
    return ::fsync(fd) == 0;
}
void CloseFile(int fd) {
    ::close(fd);
}
void Fill(const struct stat& s, FileFacts& facts) {
    facts.regular = S_ISREG(s.st_mode);
    facts.size = s.st_size;
    facts.device = static_cast<uint64_t>(s.st_dev);
    facts.inode = static_cast<uint64_t>(s.st_ino);
}
bool FactsOf(int fd, FileFacts& facts) {
    struct stat s;
    if (::fstat(fd, &s) != 0)
        return false;
    Fill(s, facts);
    return true;
}
// Whether the name still leads to the file being written: a file removed (or its folder) is
// still written to, into nowhere, until it is closed.
bool SameFileAt(const std::string& path, const FileFacts& open) {
    struct stat s;
    if (::stat(path.c_str(), &s) != 0)
        return false;
    FileFacts now;
    Fill(s, now);
    return now.device == open.device && now.inode == open.inode;
}
#endif

}  // namespace

RecordWriter::RecordWriter(size_t keptBytes)
    // Not value-initialised: the pages are touched only as lines fill them.
    : kept_(new char[keptBytes]), capacity_(keptBytes) {}

RecordWriter::~RecordWriter() {
    Release();
}

void RecordWriter::Release() {
    if (fd_ >= 0 && !standardOutput_)
        CloseFile(fd_);
    fd_ = -1;
}

RecordWriter::OpenResult RecordWriter::Open(const std::string& path, Existing existing,
                                            bool mayMakeFolder) {
    Release();
    path_ = path;
    mayMakeFolder_ = mayMakeFolder;
    used_ = committed_ = 0;
    markCount_ = 0;
    fileSize_ = 0;
    failure_ = 0;
    stopped_ = false;
    madeFile_ = false;
    standardOutput_ = path == "-";
    if (standardOutput_) {
        fd_ = StandardOutput();
        regular_ = false;
        return OpenResult::Opened;
    }
    fd_ = OpenNew(path);
    madeFile_ = fd_ >= 0;
    if (fd_ < 0 && errno == EEXIST && existing != Existing::None)
        fd_ = OpenExisting(path);
    FileFacts facts;
    if (fd_ < 0 || !FactsOf(fd_, facts)) {
        failure_ = errno != 0 ? errno : EIO;
        Release();
        return OpenResult::Failed;
    }
    regular_ = facts.regular;
    device_ = facts.device;
    inode_ = facts.inode;
    if (regular_ && facts.size > 0) {
        if (existing == Existing::Keep) {
            Release();
            return OpenResult::NotEmpty;
        }
        if (!TruncateTo(0)) {
            failure_ = errno != 0 ? errno : EIO;
            Release();
            return OpenResult::Failed;
        }
    }
    return OpenResult::Opened;
}

bool RecordWriter::Restart() {
    if (fd_ < 0 || !regular_ || !TruncateTo(0))
        return false;
    used_ = committed_ = 0;
    markCount_ = 0;
    failure_ = 0;
    stopped_ = false;
    return true;
}

void RecordWriter::Discard() {
    Release();
    if (madeFile_) {
        std::error_code ec;
        std::filesystem::remove(FilePath(path_), ec);
    }
    madeFile_ = false;
    used_ = committed_ = 0;
    markCount_ = 0;
}

bool RecordWriter::Add(std::string_view line) {
    if (stopped_)
        return false;
    if (line.size() > capacity_ - used_) {
        // The record ends with the last whole tick it holds: a tick without all its lines
        // would replay as another game.
        used_ = committed_;
        stopped_ = true;
        return false;
    }
    std::memcpy(kept_.get() + used_, line.data(), line.size());
    used_ += line.size();
    return true;
}

void RecordWriter::Commit() {
    committed_ = used_;
}

bool RecordWriter::TruncateTo(int64_t size) {
    if (!Truncate(fd_, size))
        return false;
    fileSize_ = size;
    return true;
}

void RecordWriter::Drop(size_t bytes) {
    std::memmove(kept_.get(), kept_.get() + bytes, used_ - bytes);
    used_ -= bytes;
    committed_ -= bytes;
}

// A file gone from under the game is made again under its name, from what the old one holds,
// which is still there to read. Nothing else that has taken the name is ever written over.
bool RecordWriter::Reattach() {
    std::error_code ec;
    if (mayMakeFolder_)
        std::filesystem::create_directories(FilePath(path_).parent_path(), ec);
    const int fresh = OpenNew(path_);
    if (fresh < 0)
        return false;
    std::array<char, 1 << 16> piece;
    int64_t copied = 0;
    while (copied < fileSize_) {
        const size_t want = static_cast<size_t>(
            std::min<int64_t>(static_cast<int64_t>(piece.size()), fileSize_ - copied));
        const long long got = ReadAt(fd_, piece.data(), want, copied);
        long long put = got > 0 ? WriteSome(fresh, piece.data(), static_cast<size_t>(got)) : -1;
        if (got <= 0 || put != got) {
            const int reason = errno != 0 ? errno : EIO;
            CloseFile(fresh);
            std::filesystem::remove(FilePath(path_), ec);
            errno = reason;
            return false;
        }
        copied += got;
    }
    FileFacts facts;
    FactsOf(fresh, facts);
    CloseFile(fd_);
    fd_ = fresh;
    device_ = facts.device;
    inode_ = facts.inode;
    madeFile_ = true;
    return true;
}

void RecordWriter::Mark() {
    const int64_t end = fileSize_ + static_cast<int64_t>(committed_);
    if (markCount_ > 0 && marks_[(firstMark_ + markCount_ - 1) % MaxMarks] >= end)
        return;
    if (markCount_ == MaxMarks)
        --markCount_;  // the newest piece grows instead
    marks_[(firstMark_ + markCount_) % MaxMarks] = end;
    ++markCount_;
}

void RecordWriter::Flush() {
    if (fd_ < 0)
        return;
    Mark();
    if (regular_) {
        FileFacts open;
        open.device = device_;
        open.inode = inode_;
        errno = 0;
        if (!SameFileAt(path_, open) && !Reattach()) {
            failure_ = errno != 0 ? errno : ENOENT;
            return;
        }
    }
    // Piece by piece, each what one flush had: a piece goes into the file whole or not at all.
    while (markCount_ > 0) {
        const size_t length = static_cast<size_t>(marks_[firstMark_] - fileSize_);
        size_t put = 0;
        int reason = 0;
        while (put < length) {
            const long long n = WriteSome(fd_, kept_.get() + put, length - put);
            if (n > 0) {
                put += static_cast<size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                reason = n < 0 && errno != 0 ? errno : ENOSPC;
                break;
            }
        }
        if (put < length) {
            // A file is cut back to where the piece began; a stream, which cannot be, goes on
            // from where it stopped.
            if (put > 0 && !(regular_ && Truncate(fd_, fileSize_))) {
                fileSize_ += static_cast<int64_t>(put);
                Drop(put);
            }
            failure_ = reason;
            return;
        }
        fileSize_ += static_cast<int64_t>(length);
        Drop(length);
        firstMark_ = (firstMark_ + 1) % MaxMarks;
        --markCount_;
    }
    failure_ = 0;
}

bool RecordWriter::Close() {
    if (fd_ < 0)
        return failure_ == 0 && used_ == 0;
    Commit();
    Flush();
    if (failure_ == 0 && regular_ && !Sync(fd_))
        failure_ = errno != 0 ? errno : EIO;
    const bool ok = failure_ == 0 && used_ == 0 && !stopped_;
    Release();
    return ok;
}

const char* RecordWriter::ReasonText() const {
    return std::strerror(failure_ != 0 ? failure_ : EIO);
}
