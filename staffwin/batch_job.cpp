/*
 * Runs one batch over a staff list on a worker thread and tells how it ended. Start resets the
 * state and launches Run; the batch reports through Watch, whose progress values are atomics that
 * can be read meanwhile; Poll, driven by a timer, notices the end, joins the thread and emits
 * Finished. The outcome, the made and kept counts and the failures are plain fields, to be read
 * once the run has finished.
 */
#include "staffwin/batch_job.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>

#include "staffwin/list_source.h"
#include "system/utf8_path.h"

namespace pension::staffwin {
namespace {

// The statements' table of rows, which the window does not keep.
class Discard final : public std::streambuf {
protected:
    // not_eof turns even an end-of-file value into a success, so a stream over this buffer does
    // not go bad.
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A name beside `target` for the file being written, so that `target` is
// either the whole new file or as it was.
std::filesystem::path PartName(const std::filesystem::path& target) {
    std::filesystem::path part = target;
    // += appends to the name itself: report.xlsx becomes, say, report.xlsx.part-4821 in the same
    // folder, so the later rename does not cross volumes.
    part += ".part-" + std::to_string(std::random_device()() % 1000000);
    return part;
}

}  // namespace

std::string WriteErrorWords(int error) {
    switch (error) {
    case ENOSPC: return "на диске нет места";
    case EACCES:
    case EPERM: return "нет права записи в папку";
    case EROFS: return "диск только для чтения";
    case EEXIST: return "такой файл уже есть";
    case EISDIR: return "там папка с таким именем";
    case ENAMETOOLONG: return "слишком длинное имя";
    default: return "ошибка записи (" + std::to_string(error) + ")";
    }
}

class BatchJob::Watch final : public batch::BatchWatch {
public:
    explicit Watch(BatchJob& job) : job_(job) {}
    void Rows(std::size_t rows) override { job_.done_ += long(rows); }
    void Packing() override { job_.packing_ = true; }
    bool Stopped() override { return job_.stop_; }
    void Statement(long, const std::string&, bool there) override {
        ++(there ? job_.kept_ : job_.made_);
    }
    void StatementFailed(long number, const std::string& file, int error) override {
        job_.failures_.push_back({number, file, error});
    }

private:
    BatchJob& job_;
};

BatchJob::BatchJob(QObject* parent) : QObject(parent) {
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, &BatchJob::Poll);
}

BatchJob::~BatchJob() {
    // A std::thread destroyed while joinable terminates the program, and Run uses this object's
    // members to its end.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

bool BatchJob::Start(Request request) {
    // The thread stays joinable until Poll has joined it, so a run that is over but not yet
    // collected still counts as going.
    if (thread_.joinable()) return false;
    request_ = std::move(request);
    stop_ = false;
    over_ = false;
    packing_ = false;
    done_ = 0;
    made_ = kept_ = 0;
    failures_.clear();
    why_.clear();
    end_ = End::Done;
    start_ = std::chrono::steady_clock::now();
    thread_ = std::thread([this] {
        Run();
        over_ = true;
    });
    poll_.start();
    return true;
}

double BatchJob::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void BatchJob::Poll() {
    if (!over_) return;
    poll_.stop();
    // Setting over_ is the thread's last act, so this join hardly waits. It comes before the
    // signal so that a slot may read the results and call Start again.
    thread_.join();
    emit Finished();
}

void BatchJob::Run() {
    std::string why;
    // The run reads the list afresh from its file, which may have changed since the window showed
    // it.
    ListSource source = OpenList(request_.list, request_.sheet, why);
    if (!source.rows) {
        end_ = End::Failed;
        why_ = why;
        return;
    }
    Watch watch(*this);
    batch::BatchSettings settings = request_.settings;
    settings.watch = &watch;
    std::ostringstream err;
    if (settings.output == batch::BatchOutput::Statements) {
        Discard discard;
        std::ostream rows(&discard);
        const int status = batch::RunBatch(*source.rows, rows, err, settings);
        // Rows without a statement are the window's to tell, from the list. A
        // write that failed but for a name taken stops the run there.
        const bool writeStopped = !failures_.empty() && failures_.back().error != EEXIST &&
                                  failures_.back().error != EISDIR;
        // Before its first row a run fails only for its folder or the PDF renderer.
        const bool notStarted = status == 1 && done_ == 0;
        // A stop outweighs any failure. Status 1 after 500 rows, with EEXIST as the last failure,
        // is still Done, and the failure stays in failures_.
        end_ = stop_ ? End::Stopped
                     : status == 2 || writeStopped || notStarted ? End::Failed : End::Done;
        if (end_ == End::Failed)
            why_ = writeStopped ? WriteErrorWords(failures_.back().error)
                   : notStarted ? "не удалось создать папку или подготовить печать"
                                : "список изменился с тех пор, как он открыт: откройте его заново";
        return;
    }
    const std::filesystem::path target = system::Utf8Path(request_.resultsPath);
    const std::filesystem::path part = PartName(target);
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) {
        end_ = End::Failed;
        why_ = WriteErrorWords(errno ? errno : EACCES);
        return;
    }
    const int status = batch::RunBatch(*source.rows, out, err, settings);
    // Closing flushes what is buffered, so a disk that fills up at the end still shows in `out`
    // below.
    out.close();
    std::error_code failed;
    // Apart from the status and the stream, a failure is recognised by English words in `err`, so
    // this test depends on the wording of RunBatch's messages.
    if (stop_) {
        end_ = End::Stopped;
    } else if (status == 2 || !out || err.str().find("cannot") != std::string::npos ||
               err.str().find("--format xlsx") != std::string::npos) {
        end_ = End::Failed;
        why_ = status == 2 ? "список изменился с тех пор, как он открыт: откройте его заново"
                           : "не удалось записать файл: на диске нет места или нет права записи";
    } else {
        std::filesystem::rename(part, target, failed);
        if (failed) {
            end_ = End::Failed;
            why_ = WriteErrorWords(failed.value());
        }
    }
    // Whatever did not end as Done leaves no part file behind; `failed` here just keeps remove
    // from throwing.
    if (end_ != End::Done) std::filesystem::remove(part, failed);
}

}  // namespace pension::staffwin
