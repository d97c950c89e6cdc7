#include "engine/threadedrun.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/samplecounts.h"

namespace {

constexpr int32_t ChunkPairs = 1 << 18;

// What one worker drew: its counts, and the summary of its r when the run keeps one.
struct TShare {
  TWideCounts Counts{};
  std::optional<TRSummary> Summary;
};

// The samples Wanted of a run from generator state Start, cut into chunks of ChunkSamples that the
// workers take in order. A worker that sees a stop request takes no further chunk but finishes the
// one it has: the chunks finished are always the first ones.
class TChunkedRun {
public:
  TChunkedRun(uint32_t Start, const TSampleKind& Kind, int64_t Wanted, int32_t ChunkSamples, bool KeepSummary,
              const std::atomic<bool>& Stop)
      : fStart(Start), fKind(Kind), fWanted(Wanted), fChunkSamples(ChunkSamples),
        fChunks((Wanted + ChunkSamples - 1) / ChunkSamples), fKeepSummary(KeepSummary), fStop(Stop) {}

  int64_t Chunks() const { return fChunks; }
  int64_t Done() const { return fDone.load(std::memory_order_relaxed); }

  // One worker's share, handed over at the end. Until then the counts stay on the worker's own
  // stack, so that no two workers write to one cache line.
  void Work(TShare& Share) {
    TWideCounts Mine{};
    std::optional<TRSummary> Summary;
    if (fKeepSummary) Summary.emplace();
    while (!fStop.load(std::memory_order_relaxed)) {
      const int64_t Chunk = fNextChunk.fetch_add(1, std::memory_order_relaxed);
      if (Chunk >= fChunks) break;
      const int64_t First = Chunk * fChunkSamples;
      const int64_t Samples = std::min<int64_t>(fChunkSamples, fWanted - First);
      const uint32_t State = AdvanceState(fStart, uint64_t(First) * fKind.DrawsPerSample());
      CountSamples(State, fKind, Samples, Mine, Summary ? &*Summary : nullptr);
      fDone.fetch_add(Samples, std::memory_order_relaxed);
    }
    Share.Counts = Mine;
    Share.Summary = std::move(Summary);
  }

private:
  const uint32_t fStart;
  const TSampleKind fKind;
  const int64_t fWanted;
  const int32_t fChunkSamples;
  const int64_t fChunks;
  const bool fKeepSummary;
  const std::atomic<bool>& fStop;
  std::atomic<int64_t> fNextChunk{0}, fDone{0};
};

// Runs the workers, Threads of them beside the calling thread, which polls while they work. A thread
// that cannot be made leaves its share to the others; without any, the calling thread does the work.
void RunWorkers(TChunkedRun& Run, int Threads, const TRunSettings& Settings, std::vector<TShare>& Shares) {
  std::mutex Lock;
  std::condition_variable Finished;
  int Running = 0;
  std::vector<std::thread> Workers;
  Workers.reserve(size_t(Threads));
  Shares.reserve(size_t(Threads));
  for (int t = 0; t < Threads; ++t) {
    Shares.emplace_back();
    {
      const std::lock_guard Guard(Lock);
      ++Running;
    }
    try {
      Workers.emplace_back([&Run, &Lock, &Finished, &Running, &Mine = Shares.back()] {
        Run.Work(Mine);
        const std::lock_guard Guard(Lock);
        --Running;
        Finished.notify_one();
      });
    } catch (const std::system_error&) {
      const std::lock_guard Guard(Lock);
      --Running;
      Shares.pop_back();
      break;
    }
  }
  if (Workers.empty()) {
    Shares.emplace_back();
    Run.Work(Shares.back());
    return;
  }
  {
    std::unique_lock Guard(Lock);
    while (!Finished.wait_for(Guard, Settings.PollInterval, [&] { return Running == 0; }))
      if (Settings.OnPoll) {
        Guard.unlock();
        Settings.OnPoll(Run.Done());
        Guard.lock();
      }
  }
  for (std::thread& Worker : Workers) Worker.join();
}

}  // namespace

int32_t DefaultChunkSamples(int32_t NumObservations) { return std::max<int32_t>(1, ChunkPairs / std::max(NumObservations, 1)); }

int UsableCores() {
  cpu_set_t Set;
  if (sched_getaffinity(0, sizeof Set, &Set) == 0 && CPU_COUNT(&Set) > 0) return CPU_COUNT(&Set);
  return std::max(1u, std::thread::hardware_concurrency());
}

int32_t TSimulation::RunSamples(int CouplingPosition, int32_t Count, const TRunSettings& Settings) {
  if (NumObs < 0 || NumObs > MaxCountedObservations)
    throw std::out_of_range("a run of many samples takes 0 to " + std::to_string(MaxCountedObservations) +
                            " pairs per sample, not " + std::to_string(NumObs));
  const int64_t Room = int64_t{MaxSamples} - NumSamples;
  const int64_t Wanted = std::clamp<int64_t>(Count, 0, Room);
  const TSampleKind Kind{NumObs, CouplingPosition, Population};
  std::vector<TShare> Shares;
  int64_t Done = 0;
  if (Wanted > 0) {
    const int32_t Chunk = Settings.ChunkSamples > 0 ? Settings.ChunkSamples : DefaultChunkSamples(NumObs);
    TChunkedRun Run(Seed, Kind, Wanted, Chunk, Settings.KeepSummary, StopSimul);
    const int Threads = int(std::clamp<int64_t>(Settings.Threads, 1, Run.Chunks()));
    if (Threads == 1 && !Settings.OnPoll)
      Run.Work(Shares.emplace_back());
    else
      RunWorkers(Run, Threads, Settings, Shares);
    Done = Run.Done();
  }
  // The summary's sums are integers: merged in any order, they are those of the passes one by one.
  for (const TShare& Share : Shares) {
    for (int i = 0; i < NumClasses; ++i) HistoCnt[size_t(i)] += static_cast<int32_t>(Share.Counts[size_t(i)]);
    if (Share.Summary) Summary.Merge(*Share.Summary);
  }
  NumSamples += static_cast<int32_t>(Done);
  Seed = AdvanceState(Seed, uint64_t(Done) * Kind.DrawsPerSample());
  // As the passes one by one would: those beyond the limit find it and stop the run.
  if (Count > Room && Done == Room) StopSimul = true;
  return static_cast<int32_t>(Done);
}
