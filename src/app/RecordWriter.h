// Writing a record so that nothing is lost: lines are kept in memory until they are in the file
// whole. A write that fails (a full disk, a removed folder, a file taken away) keeps them, and
// the next flush tries again. The file always ends where a flush ended, so on a whole line of a
// whole tick: what a flush could write only in part is cut off again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class RecordWriter {
  public:
    // What the writer keeps while it cannot write: over five hours of a busy player's play,
    // whose mouse moves every tick (about 3 MB an hour).
    static constexpr size_t DefaultKeptBytes = size_t{16} << 20;

    // What to do with a file of the name that is there already. An empty file is taken by Keep
    // and Replace; a file that holds something is kept unless the player asked for it to be
    // replaced. None takes no file that is there at all (a saved game's name is its own).
    enum class Existing : uint8_t { Keep, Replace, None };

    enum class OpenResult : uint8_t { Opened, Failed, NotEmpty };  // Failed: Reason() says why

    explicit RecordWriter(size_t keptBytes = DefaultKeptBytes);
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Opens `path` ("-" is standard output) for writing; Failed leaves the system's reason in
    // Reason(). `mayMakeFolder`: the file's folder is the game's own, made again when it is
    // removed while the game goes on.
    OpenResult Open(const std::string& path, Existing existing, bool mayMakeFolder);
    // Empties the file for a record started again; false when it cannot be emptied (standard
    // output, a device).
    bool Restart();
    // Removes the file again, if the writer made it (a record of a game that never was).
    void Discard();

    // Adds one whole line, ending in '\n'. False when the lines kept have reached their bound:
    // the lines of the tick under way are dropped with it, and every line after, so that the
    // record ends on the last whole tick it holds (Stopped()).
    bool Add(std::string_view line);
    // The lines added so far are those of whole ticks: a flush may write them.
    void Commit();
    // Writes the committed lines, as many flushes' worth of them as fit whole; what is not
    // written is tried again at the next flush.
    void Flush();
    // Flushes what is left, makes sure it is on the disk, and closes the file; false when
    // anything could not be written (Reason() says why).
    bool Close();

    const std::string& Path() const { return path_; }
    bool Failing() const { return failure_ != 0; }
    bool Stopped() const { return stopped_; }
    // The system's words for the last failure (or for Open's).
    std::string Reason() const { return ReasonText(); }
    const char* ReasonText() const;
    // Bytes kept that are not in the file yet.
    size_t Unwritten() const { return used_; }

  private:
    bool FileIsStillThere() const;
    bool Reattach();
    bool TruncateTo(int64_t size);
    void Drop(size_t bytes);
    void Release();
    void Mark();

    std::string path_;
    int fd_ = -1;
    bool standardOutput_ = false;
    bool madeFile_ = false;  // the writer created it: Discard may remove it
    bool regular_ = false;   // a regular file, which can be cut back and looked for
    bool mayMakeFolder_ = false;
    uint64_t device_ = 0, inode_ = 0;  // the file's identity, to tell it removed or replaced
    int64_t fileSize_ = 0;             // bytes in the file, all of them whole lines
    int failure_ = 0;                  // errno of the last failed write or look; 0 while well
    bool stopped_ = false;

    std::unique_ptr<char[]> kept_;  // the lines not yet written, committed ones first
    size_t capacity_ = 0;
    size_t used_ = 0;
    size_t committed_ = 0;

    // Where the flushes not yet written ended, as offsets in the file, oldest first: the points
    // the file may end at. Past an hour's worth, the last ones merge into one.
    static constexpr size_t MaxMarks = 4096;
    std::array<int64_t, MaxMarks> marks_{};
    size_t firstMark_ = 0;
    size_t markCount_ = 0;
};
