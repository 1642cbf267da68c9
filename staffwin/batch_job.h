#pragma once
// A batch of the open list run on a thread of its own, so that the window
// keeps answering: statements into a folder, or the results into a file.

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch.h"

namespace pension::staffwin {

class BatchJob : public QObject {
    Q_OBJECT
public:
    struct Request {
        std::string list;                  // the staff list's path
        std::optional<std::string> sheet;  // of a workbook
        batch::BatchSettings settings;     // its watch is the job's own
        std::string resultsPath;           // with BatchOutput::Csv: the file to write
    };
    // A statement that could not be written.
    struct Failure {
        long number;
        std::string file;
        int error;  // errno
    };
    enum class End { Done, Stopped, Failed };

    explicit BatchJob(QObject* parent = nullptr);
    ~BatchJob() override;  // stops a run and waits for it

    // Starts the run; false when one is going.
    bool Start(Request request);
    // Asks the run to stop after the rows read so far.
    void Stop() { stop_ = true; }
    bool Running() const { return thread_.joinable(); }

    long RowsDone() const { return done_; }
    bool Packing() const { return packing_; }
    double Seconds() const;

    // Once finished:
    End Ended() const { return end_; }
    long Made() const { return made_; }
    long Kept() const { return kept_; }
    const std::vector<Failure>& Failures() const { return failures_; }
    // Why a run failed as a whole, in Russian.
    const std::string& Why() const { return why_; }

signals:
    void Finished();

private:
    class Watch;
    void Run();
    void Poll();

    Request request_;
    std::thread thread_;
    QTimer poll_;
    std::atomic<bool> stop_{false}, over_{false}, packing_{false};
    std::atomic<long> done_{0};
    std::chrono::steady_clock::time_point start_;
    End end_ = End::Done;
    long made_ = 0, kept_ = 0;
    std::vector<Failure> failures_;
    std::string why_;
};

// The Russian words for a failed write's errno.
std::string WriteErrorWords(int error);

}  // namespace pension::staffwin
