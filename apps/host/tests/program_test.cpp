// The built program, run as a user runs it: no display, a folder of its own, two streams and a
// status.

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <csignal>
#include <fstream>

#include "apps/host/tests/support.h"
#include "platform/base/files.h"
#include "platform/base/temporaries.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;
using testing::UnorderedElementsAreArray;
using Lines = std::vector<std::string>;

MATCHER_P(IsAt, place, "") { return arg.IsAlmostEqualTo(place, 1e-4); }

Lines toLines(const QByteArray& bytes) {
  Lines lines;
  std::istringstream stream(bytes.toStdString());
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

struct Outcome {
  int status;
  Lines output;
  Lines errors;
};

// In the order in which they were started.
std::vector<pid_t> threadsOf(pid_t process) {
  std::vector<pid_t> threads;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(process) + "/task")) {
    threads.push_back(std::stoi(entry.path().filename()));
  }
  std::ranges::sort(threads);
  return threads;
}

Outcome finish(QProcess& process) {
  EXPECT_TRUE(process.waitForFinished(300'000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return {process.exitCode(), toLines(process.readAllStandardOutput()),
          toLines(process.readAllStandardError())};
}

void expectOneError(const Outcome& outcome, int status, const std::string& gist) {
  EXPECT_EQ(outcome.status, status);
  EXPECT_THAT(outcome.errors, ElementsAre(HasSubstr(gist)));
}

class Program : public testing::Test {
 protected:
  Program() { platform::writeFile(folder_ / "yard.json", yardDocument()); }

  // The launcher's words stand before the program, behind those of `env`.
  std::unique_ptr<QProcess> start(const Lines& arguments, const Lines& launcher = {}) const {
    QStringList words{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
    for (const Lines& part : {launcher, {program_.string()}, arguments}) {
      for (const std::string& word : part) words << QString::fromStdString(word);
    }
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(folder_.path().c_str());
    process->start("env", words);
    return process;
  }

  // A run that did not start has no id, and kill would then signal the whole group, the runner
  // of these tests among them.
  static void signalRun(const QProcess& process, int signal) {
    const auto id = static_cast<pid_t>(process.processId());
    if (id > 0) {
      kill(id, signal);
    } else {
      ADD_FAILURE() << "The run did not start";
    }
  }

  Outcome run(const Lines& arguments, const Lines& launcher = {}) const {
    return finish(*start(arguments, launcher));
  }

  Lines filesIn(const std::string& name) const {
    Lines files;
    for (const auto& file : fs::directory_iterator(folder_ / name)) {
      files.push_back(file.path().lexically_relative(folder_.path()));
    }
    return files;
  }

  std::vector<Host::XYZ> markersIn(const std::string& name) const {
    return markerPositions(*Host::Document::open(folder_ / name));
  }

  // From here on the test runs a copy of the program, with an add-in folder of its own.
  void installPrivately() {
    fs::create_directory(folder_ / "bin");
    fs::copy(program_, folder_ / "bin");
    const fs::path addIn = program_.parent_path().parent_path() / "addin";
    fs::create_directory(folder_ / "addin");
    for (const char* name : {"libLumivar.so", "Ico"})
      fs::copy(addIn / name, folder_ / "addin" / name);
    program_ = folder_ / "bin" / program_.filename();
  }

  // A run of so many points in a fresh output folder, once its first shot has begun to write its
  // files. Temporaries go there too. The launcher's words stand before the program.
  std::unique_ptr<QProcess> startShooting(int picks, const Lines& launcher = {}) const {
    Lines arguments{"yard.json"};
    for (int count = 0; count < picks; ++count)
      arguments.insert(arguments.end(), {"--pick", "0,0,0"});
    fs::remove_all(folder_ / "out");
    fs::create_directory(folder_ / "out");
    Lines words{"--default-signal", "TMPDIR=out", "XDG_RUNTIME_DIR=."};
    words.insert(words.end(), launcher.begin(), launcher.end());
    auto process = start(arguments, words);
    while (std::ranges::none_of(filesIn("out"),
                                [](const auto& f) { return f.starts_with("out/C"); })) {
      if (process->waitForFinished(1)) {
        ADD_FAILURE() << "The run ended before it wrote a file";
        break;
      }
    }
    return process;
  }

  // Nothing is left but shots, each whole and listed in full.
  void expectOnlyWholeListedShots(QProcess& process) const {
    expectOnlyWholeFilesListed("out", toLines(process.readAllStandardOutput()));
  }

  void expectOnlyWholeFilesListed(const std::string& folder, const Lines& listed) const {
    for (const std::string& file : filesIn(folder)) {
      EXPECT_TRUE(file.starts_with(folder + "/Camera") && !fs::is_empty(folder_ / file)) << file;
    }
    EXPECT_THAT(filesIn(folder), UnorderedElementsAreArray(listed));
  }

  void expectEndBy(QProcess& process, const testing::Matcher<int>& signal) const {
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_THAT(process.exitCode(), signal);
    expectOnlyWholeListedShots(process);
  }

  platform::TemporaryFolder folder_;
  fs::path program_ = WENDREL_HOST;
};

TEST_F(Program, ShootsTheSampleAndPrintsOnlyTheFiles) {
  const Outcome outcome = run({});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.errors, IsEmpty());
  const auto file = [](const std::string& point, const std::string& extension) {
    return MatchesRegex("out/" + point + "_[0-9]{6}_[0-9]{6}\\." + extension);
  };
  EXPECT_THAT(outcome.output, ElementsAre(file("Camera-1", "ico"), file("Camera-1", "svg"),
                                          file("Camera-1", "jpg"), file("Camera-2", "ico"),
                                          file("Camera-2", "svg"), file("Camera-2", "jpg")));
  EXPECT_THAT(filesIn("out"), UnorderedElementsAreArray(outcome.output));
}

TEST_F(Program, SavesPicksOnTheNearestFacesUnderAnyNamesAndLocale) {
  const std::string out = "новая папка/a&<b>";
  const std::string saved = "двор & <сад>.json";
  const Outcome first =
      run({"yard.json", "--pick", "-2.5,3,1", "--pick", "4,19,7.5", "--out", out, "--save", saved},
          {"LC_ALL=de_DE.UTF-8"});
  EXPECT_EQ(first.status, 0);
  EXPECT_THAT(first.output, SizeIs(6));
  EXPECT_THAT(filesIn(out), UnorderedElementsAreArray(first.output));
  EXPECT_THAT(markersIn(saved),
              ElementsAre(IsAt(Host::XYZ{-2.5, 3, 0}), IsAt(Host::XYZ{4, 20, 7.5})));
  EXPECT_EQ(platform::readFile(folder_ / "yard.json"), yardDocument());

  const Outcome second = run({saved, "--pick", "0,0,0", "--out", out}, {"LC_ALL=C"});
  EXPECT_EQ(second.status, 0);
  EXPECT_THAT(second.output, SizeIs(9));
  EXPECT_THAT(filesIn(out), SizeIs(15));
}

TEST_F(Program, RunsAtOnceKeepEachOthersFiles) {
  const Lines arguments{"yard.json", "--pick", "0,0,0"};
  const std::array runs{start(arguments), start(arguments), start(arguments)};
  Lines printed;
  for (const auto& process : runs) {
    const Outcome outcome = finish(*process);
    EXPECT_EQ(outcome.status, 0);
    std::ranges::copy(outcome.output, std::back_inserter(printed));
  }
  EXPECT_THAT(printed, SizeIs(9));
  EXPECT_THAT(filesIn("out"), UnorderedElementsAreArray(printed));
}

TEST_F(Program, SaysWhichPictureAPageLacks) {
  run({"yard.json", "--pick", "0,0,0", "--save", "yard.json"});
  const QString document = QString::fromStdString(*platform::readFile(folder_ / "yard.json"));
  platform::writeFile(folder_ / "damaged.svg", "<svg");
  // The SVG renderer's end is known also to a run whose caller leaves SIGCHLD ignored.
  const struct {
    const char* picture;
    Lines launcher;
    const char* said;
  } cases[] = {{"gone.png", {}, "there is no such"},
               {"damaged.svg", {"--ignore-signal=CHLD"}, "XML parse error"}};
  for (const auto& [picture, launcher, said] : cases) {
    QString pointing = document;
    pointing.replace(R"("context":"")", QString(R"("context":"%1")").arg(picture));
    platform::writeFile(folder_ / "pointing.json", pointing.toStdString());
    const Outcome outcome = run({"pointing.json"}, launcher);
    expectOneError(
        outcome, 0,
        "Camera-1: The context picture " + std::string(picture) + " is left out: " + said);
    EXPECT_THAT(outcome.output, SizeIs(3));
  }
}

TEST_F(Program, ASignalLeavesOnlyWholeFiles) {
  // SIGABRT comes from a library that gives up, SIGSEGV from one that crashes.
  for (const int signal : {SIGINT, SIGTERM, SIGABRT, SIGSEGV, SIGKILL}) {
    SCOPED_TRACE(signal);
    const auto process = startShooting(50);
    signalRun(*process, signal);
    ASSERT_TRUE(process->waitForFinished());
    EXPECT_EQ(process->exitStatus(), QProcess::CrashExit);
    if (signal != SIGKILL) {
      expectOnlyWholeListedShots(*process);
      continue;
    }
    // Even then, a file is there under its name whole or not at all.
    for (const std::string& file : filesIn("out")) {
      if (file.starts_with("out/Camera")) {
        EXPECT_FALSE(fs::is_empty(folder_ / file)) << file;
      }
    }
  }
}

// The kernel gives a signal for the process to any thread that does not block it, the one that
// cleans up among them, and a fault signal may be meant for one thread alone.
TEST_F(Program, ASignalEndsTheRunWithItsStatusWhicheverThreadItLandsOn) {
  constexpr int kPicks = 300;  // longer than the alarm that ends a run whose cleanup is stuck
  for (size_t index = 0, count = 1; index < count; ++index) {
    SCOPED_TRACE(index);
    const auto process = startShooting(kPicks);
    const auto id = static_cast<pid_t>(process->processId());
    ASSERT_GT(id, 0);
    const std::vector<pid_t> threads = threadsOf(id);
    count = threads.size();
    // A point's progress thread may have ended meanwhile.
    if (index < count && syscall(SYS_tgkill, id, threads[index], SIGSEGV) == 0) {
      expectEndBy(*process, SIGSEGV);
    } else {
      process->kill();
      process->waitForFinished();
    }
  }
  // As a supervisor that wants a core sends them. While both are pending, the kernel delivers the
  // lower number first.
  for (int round = 0; round < 6; ++round) {
    const auto process = startShooting(kPicks);
    signalRun(*process, SIGTERM);
    signalRun(*process, SIGABRT);
    expectEndBy(*process, testing::AnyOf(SIGTERM, SIGABRT));
  }
}

// A terminal sends QUIT, batch systems USR1, USR2 or a real-time signal as a warning, CPU limits
// XCPU, timers ALRM, VTALRM or PROF.
TEST_F(Program, EverySignalThatWouldEndTheProcessEndsTheRunAsTermDoes) {
  for (const int signal :
       {SIGQUIT, SIGILL, SIGFPE, SIGUSR1, SIGUSR2, SIGALRM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF,
        SIGIO, SIGPWR, SIGSYS, SIGRTMIN, SIGRTMIN + 1, (SIGRTMIN + SIGRTMAX) / 2, SIGRTMAX}) {
    SCOPED_TRACE(signal);
    const auto process = startShooting(50);
    signalRun(*process, signal);
    expectEndBy(*process, signal);
  }
  // Those that end nothing stay so, and what the caller ignores stays ignored.
  const auto process = startShooting(5, {"sh", "-c", R"(trap '' USR1 ALRM; exec "$0" "$@")"});
  for (const int signal : {SIGUSR1, SIGALRM, SIGPIPE, SIGXFSZ, SIGCHLD, SIGWINCH}) {
    signalRun(*process, signal);
  }
  ASSERT_TRUE(process->waitForFinished());
  EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process->exitCode(), 0);
  expectOnlyWholeListedShots(*process);
  EXPECT_THAT(filesIn("out"), SizeIs(15));
}

// `ulimit -t` sets both limits on processor time, at which the kernel kills rather than warns.
TEST_F(Program, ALimitOnProcessorTimeEndsTheRunAsXcpuDoesWhateverItsHardLimit) {
  for (const char* limits : {"--cpu=3", "--cpu=2:3"}) {
    SCOPED_TRACE(limits);
    const auto process = startShooting(3000, {"prlimit", limits});
    expectEndBy(*process, SIGXCPU);
  }
}

// A library that recurses without end, on the thread that writes the shots or on the one that saves
// the document once they are written.
TEST_F(Program, AStackOverflowOnAnyThreadEndsTheRunAsAnyFaultDoes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP()
      << "The sanitizers catch faults themselves, and no library may be loaded before them";
#endif
  const struct {
    std::string overflowingCall;
    Lines arguments;
  } cases[] = {
      {"6", {"yard.json", "--pick", "0,0,0", "--pick", "0,0,0", "--pick", "0,0,0"}},
      {"4", {"yard.json", "--pick", "0,0,0", "--save", "saved.json"}},
  };
  for (const auto& [overflowingCall, arguments] : cases) {
    SCOPED_TRACE(overflowingCall);
    fs::remove_all(folder_ / "out");
    fs::create_directory(folder_ / "out");
    const auto process = start(arguments, {"--default-signal", "TMPDIR=out", "XDG_RUNTIME_DIR=.",
                                           "MISBEHAVE_OVERFLOW_AT=" + overflowingCall,
                                           std::string("LD_PRELOAD=") + MISBEHAVING});
    expectEndBy(*process, SIGSEGV);
    EXPECT_THAT(filesIn("out"), SizeIs(3));
    EXPECT_THAT(filesIn(""), UnorderedElementsAreArray(Lines{"out", "yard.json"}));
  }
}

// The thread that writes a shot never lets go of the lock of the temporary files, as when a call
// into the system hangs.
TEST_F(Program, AStuckCleanupEndsTheRunWithTheStatusOfTheSignalThatAskedForTheEnd) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "No library may be loaded before the sanitizers";
#endif
  const auto process = start({"yard.json", "--pick", "0,0,0"},
                             {"MISBEHAVE_STALL_AT=2", std::string("LD_PRELOAD=") + MISBEHAVING});
  while (!fs::exists(folder_ / "stalled")) {
    ASSERT_FALSE(process->waitForFinished(1)) << "The run ended before it stalled";
  }
  signalRun(*process, SIGTERM);
  ASSERT_TRUE(process->waitForFinished());
  EXPECT_EQ(process->exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(process->exitCode(), SIGTERM);
}

// A caller may leave signals blocked, which the program inherits.
TEST_F(Program, ASignalThatTheCallerBlockedEndsTheRunAllTheSame) {
  for (const int signal : {SIGTERM, SIGQUIT, SIGUSR1}) {
    SCOPED_TRACE(signal);
    const auto process = startShooting(50, {"env", "--block-signal"});
    signalRun(*process, signal);
    expectEndBy(*process, signal);
  }
}

// Standard output is a pipe of one page that nobody reads, and a folder's name makes two lines of a
// shot fill it, so that the third waits for the reader. The run may be unable to open the pipe anew
// to write it without waiting, as when another user owns it: a signal then ends that wait too.
TEST_F(Program, ASignalWhileTheListingWaitsForItsReaderLeavesOnlyWhatItListed) {
  std::string out = "out";
  while (out.size() < 1400) out += '/' + std::string(200, 'd');
  // Root reads and writes what it likes unless it gives that up.
  const std::string heedingPermissions =
      geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "";
  for (const std::string& listing :
       Lines{R"(exec "$0" "$@" > listing)", "exec 3> listing; chmod 0 listing; exec " +
                                                heedingPermissions + R"("$0" "$@" >&3 3>&-)"}) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(listing + ' ' + std::to_string(signal));
      fs::remove_all(folder_ / "out");
      fs::create_directories(folder_ / out);
      fs::remove(folder_ / "listing");
      ASSERT_EQ(mkfifo((folder_ / "listing").c_str(), 0600), 0);
      const int reader = open((folder_ / "listing").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
      const auto process =
          start({"yard.json", "--pick", "0,0,0", "--pick", "0,0,0", "--out", out},
                {"--default-signal", "TMPDIR=" + out, "XDG_RUNTIME_DIR=.", "sh", "-c", listing});
      for (int waiting = 0; waiting < 2 * static_cast<int>(out.size());) {
        ASSERT_FALSE(process->waitForFinished(1)) << "The run ended before its output was full";
        ioctl(reader, FIONREAD, &waiting);
      }
      signalRun(*process, signal);
      ASSERT_TRUE(process->waitForFinished());
      EXPECT_EQ(process->exitStatus(), QProcess::CrashExit);
      EXPECT_EQ(process->exitCode(), signal);
      std::string got(1 << 16, '\0');
      got.resize(static_cast<size_t>(std::max(read(reader, got.data(), got.size()), 0L)));
      close(reader);
      const Lines listed = toLines(QByteArray::fromStdString(got));
      EXPECT_TRUE(got.ends_with('\n'));
      EXPECT_THAT(listed, SizeIs(2));
      expectOnlyWholeFilesListed(out, listed);
    }
  }
}

TEST_F(Program, SavesToStandardOutputAndFailsWhenThatIsFull) {
  const Lines arguments{"yard.json", "--pick", "0,0,0", "--save", "/dev/stdout"};
  EXPECT_EQ(run(arguments, {"sh", "-c", R"("$0" "$@" > log)"}).status, 0);
  EXPECT_THAT(platform::readFile(folder_ / "log").value(), MatchesRegex("out/.*jpg.*Yard.*"));
  expectOneError(run({"yard.json", "--pick", "0,0,0"}, {"sh", "-c", R"("$0" "$@" > /dev/full)"}), 1,
                 "standard output");
}

// What the run starts, such as a viewer, gets no copy of standard output that it could hold open.
TEST_F(Program, KeepsItsCopiesOfStandardOutputToItself) {
  const auto process = startShooting(5, {"sh", "-c", R"(exec "$0" "$@" > listing)"});
  const fs::path descriptors = "/proc/" + std::to_string(process->processId()) + "/fd";
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(descriptors)) {
    std::error_code gone;
    if (fs::read_symlink(entry.path(), gone) != folder_ / "listing") continue;
    std::ifstream info(descriptors.parent_path() / "fdinfo" / entry.path().filename());
    std::string word;
    while (info >> word && word != "flags:") continue;
    info >> word;
    EXPECT_TRUE(std::stol(word, nullptr, 8) & O_CLOEXEC) << entry.path();
    ++copies;
  }
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(finish(*process).status, 0);
}

// Standard output carries the listing alone, whichever stream the caller closed.
TEST_F(Program, AStreamClosedAtTheStartStaysClosed) {
  const struct {
    std::string closing;
    Lines arguments;
    int status;
    size_t listed;
  } cases[] = {
      {"2>&-", {"yard.json", "--pick", "0,0,0", "--out", "yard.json/out"}, 1, 0},
      {"2>&-", {"yard.json", "--pick", "0,0,0", "--pick", "1,1,0"}, 0, 6},
      {"<&-", {"yard.json", "--pick", "0,0,0"}, 0, 3},
      {"<&- 2>&-", {"absent.json"}, 1, 0},
  };
  for (const auto& [closing, arguments, status, listed] : cases) {
    SCOPED_TRACE(closing + ' ' + testing::PrintToString(arguments));
    const Outcome outcome = run(arguments, {"sh", "-c", R"(exec "$0" "$@" )" + closing});
    EXPECT_EQ(outcome.status, status);
    EXPECT_THAT(outcome.output, SizeIs(listed));
    for (const std::string& line : outcome.output) EXPECT_THAT(line, MatchesRegex("out/.*"));
  }
  // Which the run cannot write its listing to.
  expectOneError(run({"yard.json", "--pick", "0,0,0"}, {"sh", "-c", R"(exec "$0" "$@" >&-)"}), 1,
                 "Cannot write to standard output");
}

// As a pipeline expects of any tool, the first listing that fails ends the run, with at most one
// shot written: only the files of whole lines stay, and a file that took a part of a line loses it
// again. The reader of a pipe has gone once it has a line.
TEST_F(Program, AListingThatFailsEndsTheRunAndLeavesOnlyWhatWholeLinesListed) {
  constexpr size_t kMostBytes = 4 << 20;  // for any file, which is more than a page takes
  constexpr size_t kRoom = 40;            // bytes: a line and a part of the next
  const struct {
    std::string output;
    std::string reason;
    size_t staying;
  } cases[] = {
      {"| head -1 > log", "Broken pipe", 3},
      {"> /dev/full", "No space left on device", 0},
      {">&-", "Bad file descriptor", 0},
      {">> log", "File too large", 1},
  };
  Lines arguments{"yard.json"};
  for (int count = 0; count < 20; ++count) arguments.insert(arguments.end(), {"--pick", "0,0,0"});
  for (const auto& [output, reason, staying] : cases) {
    SCOPED_TRACE(output);
    fs::remove_all(folder_ / "out");
    platform::writeFile(folder_ / "log", "");
    fs::resize_file(folder_ / "log", kMostBytes - kRoom);
    const Outcome outcome =
        run(arguments, {"prlimit", "--fsize=" + std::to_string(kMostBytes), "sh", "-c",
                        R"({ "$0" "$@"; echo $? > status; } )" + output});
    EXPECT_THAT(outcome.errors,
                ElementsAre(HasSubstr("Cannot write to standard output: " + reason)));
    EXPECT_EQ(platform::readFile(folder_ / "status"), "1\n");
    const Lines files = filesIn("out");
    EXPECT_THAT(files, SizeIs(staying));
    for (const std::string& file : files) {
      EXPECT_TRUE(file.starts_with("out/Camera") && !fs::is_empty(folder_ / file)) << file;
    }
    std::string got = platform::readFile(folder_ / "log").value();
    got.erase(0, got.starts_with('\0') ? kMostBytes - kRoom : 0);
    EXPECT_TRUE(got.empty() || got.ends_with('\n'));
    for (const std::string& line : toLines(QByteArray::fromStdString(got))) {
      EXPECT_THAT(files, Contains(line));
    }
  }
}

TEST_F(Program, NamesADamagedMarkerAndGivesNoNewElementTheIdOfALostView) {
  ASSERT_EQ(run({"yard.json", "--pick", "0,0,0", "--save", "a.json"}).status, 0);
  const int marker = Host::Document::open(folder_ / "a.json")->highestId();
  const auto setParent = [&](int id) {
    QString text = QString::fromStdString(platform::readFile(folder_ / "a.json").value());
    text.replace(QRegularExpression(R"("parent": ?\d+)"), QString(R"("parent":%1)").arg(id));
    platform::writeFile(folder_ / "a.json", text.toStdString());
  };
  setParent(1);
  expectOneError(run({"a.json"}), 1, "id " + std::to_string(marker));

  setParent(marker + 1);
  const Outcome outcome = run({"a.json", "--pick", "1,1,0"});
  EXPECT_THAT(outcome.errors, IsEmpty());
  EXPECT_THAT(outcome.output, SizeIs(3));
}

// Blocks on a grid, enough that building and freeing the scene takes memory worth running out of.
std::string blocksDocument() {
  std::string elements;
  for (int block = 0; block < 900; ++block) {
    const int x = block % 30 * 3, y = block / 30 * 3, height = 2 + block % 5;
    const auto corner = [&](int dx, int dy, int z) {
      return "[" + std::to_string(x + dx) + ", " + std::to_string(y + dy) + ", " +
             std::to_string(z) + "]";
    };
    const auto wall = [&](int dx0, int dy0, int dx1, int dy1) {
      return R"({"loops": [[)" + corner(dx0, dy0, 0) + ", " + corner(dx1, dy1, 0) + ", " +
             corner(dx1, dy1, height) + ", " + corner(dx0, dy0, height) + "]]}";
    };
    elements += std::string(block ? ", " : "") + R"({"id": )" + std::to_string(block + 1) +
                R"(, "solids": [{"faces": [{"loops": [[)" + corner(0, 0, height) + ", " +
                corner(2, 0, height) + ", " + corner(2, 2, height) + ", " + corner(0, 2, height) +
                "]]}, " + wall(0, 0, 2, 0) + ", " + wall(2, 0, 2, 2) + ", " + wall(2, 2, 0, 2) +
                ", " + wall(0, 2, 0, 0) + "]}]}";
  }
  return R"({"title": "Blocks", )" + std::string(kSite) + R"( "elements": [)" + elements + "]}";
}

// Under bounds on its address space from one at which the program can just be loaded up to one at
// which it shoots, each run either fails in the program's own words, or ends by a signal from a
// library that gave up on its own, which leaves only whole listed shots as any signal does. Those
// are GLib, which aborts when it cannot start a thread, fontconfig, and Qt, whose widgets take
// memory to be destroyed too.
TEST_F(Program, RunningShortOfMemoryFailsInItsOwnWords) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers reserve terabytes of address space";
#endif
  platform::writeFile(folder_ / "blocks.json", blocksDocument());
  const Lines arguments = {"blocks.json", "--pick", "5,5,0", "--pick", "40,40,0"};
  int shortRuns = 0;
  for (long mebibytes = 96; mebibytes < 4096; mebibytes += 8) {
    fs::remove_all(folder_ / "out");
    auto process = start(arguments, {"prlimit", "--as=" + std::to_string(mebibytes << 20)});
    ASSERT_TRUE(process->waitForFinished(300'000));
    const Lines errors = toLines(process->readAllStandardError());
    const std::string context = std::to_string(mebibytes) + " MiB";
    if (std::ranges::any_of(errors,
                            [](const auto& e) { return e.find("while loading") != e.npos; }))
      continue;
    if (process->exitStatus() == QProcess::CrashExit) {
      if (fs::exists(folder_ / "out")) expectOnlyWholeListedShots(*process);
      continue;
    }
    if (process->exitCode() == 0) break;
    EXPECT_EQ(process->exitCode(), 1) << context;
    for (const std::string& error : errors) {
      // The loader's own report, when a library of the add-in finds no room.
      if (error.ends_with("failed to map segment from shared object")) continue;
      EXPECT_THAT(error, testing::AnyOf(HasSubstr("There is not enough memory"),
                                        HasSubstr("Cannot start a thread: there is not enough")))
          << context;
      ++shortRuns;
    }
  }
  EXPECT_GT(shortRuns, 10);
}

TEST_F(Program, Helps) {
  const Outcome outcome = run({"--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.output, testing::Contains(HasSubstr("--pick X,Y,Z")));
}

TEST_F(Program, RefusesInOneLineAndWritesNothing) {
  platform::writeFile(folder_ / "empty.json", "");
  platform::writeFile(folder_ / "cut.json", yardDocument().substr(0, 200));
  platform::writeFile(folder_ / "bare.json", R"({"title": "Bare", "elements": []})");
  fs::create_symlink("nowhere", folder_ / "dangling");
  std::string deep = std::string(200, 'd');
  while (deep.size() < 5000) deep += '/' + std::string(200, 'd');
  const Lines shooting = {"yard.json", "--pick", "0,0,0", "--out"};
  const auto to = [&](const std::string& folder) {
    Lines arguments = shooting;
    arguments.push_back(folder);
    return arguments;
  };
  ASSERT_EQ(mkfifo((folder_ / "fifo.json").c_str(), 0600), 0);
  const struct {
    Lines arguments;
    int status;
    std::string gist;
  } cases[] = {
      {{"--fast"}, 2, "--fast"},
      {{"--out"}, 2, "--out needs a value"},
      {{"--save", "--window"}, 2, "--save needs a value"},
      {{"--pick", "1,2"}, 2, "three numbers"},
      {{"--pick", "1,2,3,4"}, 2, "three numbers"},
      {{"--pick", "1,nan,3"}, 2, "three numbers"},
      {{"yard.json", "cut.json"}, 2, "second document"},
      {{"--window", "--pick", "1,2,3"}, 2, "--window"},
      {{"absent\n.json"}, 1, "absent"},
      {{"empty.json"}, 1, "empty.json"},
      {{"fifo.json"}, 1, "fifo.json: it is a FIFO, not a regular file"},
      {{"/dev/zero"}, 1, "/dev/zero: it is a device, not a regular file"},
      {{"cut.json", "--save", "cut.json"}, 1, "cut.json"},
      {{"yard.json"}, 1, "no shot points"},
      {{"bare.json", "--pick", "0,0,0", "--save", "saved.json"}, 1, "no face"},
      {{"--window"}, 1, "no display"},
      {to("dangling/out"), 1,
       "folder dangling/out: the symbolic link dangling leads to nowhere, which does not exist"},
      {to(deep), 1, "folder " + deep.substr(0, 59) + "…: File name too long"},
  };
  const Lines before = filesIn("");
  for (const auto& [arguments, status, gist] : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const Outcome outcome = run(arguments);
    expectOneError(outcome, status, gist);
    EXPECT_THAT(outcome.output, IsEmpty());
    EXPECT_THAT(filesIn(""), UnorderedElementsAreArray(before));
  }
}

TEST_F(Program, SavesThePicksAlsoWhenNothingCanBeShot) {
  platform::writeFile(folder_ / "nowhere.json", yardDocument(""));
  expectOneError(run({"nowhere.json", "--pick", "0,0,0", "--save", "a.json"}), 1, "site");
  EXPECT_THAT(markersIn("a.json"), SizeIs(1));

  expectOneError(run({"yard.json", "--pick", "0,0,0", "--out", "a.json", "--save", "b.json"}), 1,
                 "folder a.json");
  EXPECT_THAT(markersIn("b.json"), SizeIs(1));
}

TEST_F(Program, FailsWhenOnlyTheSaveFails) {
  const Outcome outcome = run({"yard.json", "--pick", "0,0,0", "--save", "absent/yard.json"});
  expectOneError(outcome, 1, "absent/yard.json");
  EXPECT_THAT(outcome.output, SizeIs(3));
}

TEST_F(Program, LosesNothingOnAFullDisk) {
  const Outcome outcome =
      run({"yard.json", "--pick", "0,0,0", "--save", "yard.json"}, {"prlimit", "--fsize=600"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.errors, ElementsAre(HasSubstr("E104"), HasSubstr("yard.json")));
  EXPECT_THAT(outcome.output, IsEmpty());
  EXPECT_THAT(filesIn("out"), IsEmpty());
  EXPECT_EQ(platform::readFile(folder_ / "yard.json"), yardDocument());

  // Only the thumbnail fits, which then goes too.
  const Outcome partly = run({"yard.json", "--pick", "0,0,0"}, {"prlimit", "--fsize=20000"});
  EXPECT_EQ(partly.status, 1);
  EXPECT_THAT(partly.errors, ElementsAre(AllOf(HasSubstr("E104"), HasSubstr(".svg"))));
  EXPECT_THAT(partly.output, IsEmpty());
  EXPECT_THAT(filesIn("out"), IsEmpty());
}

// The folder turns read-only once the first point's page is there as SVG, so that the point
// fails, and what it placed can't be removed either.
TEST_F(Program, SaysWhichFilesStayWhenTheFolderTurnsReadOnlyInTheMidstOfAShot) {
  // Root passes over permissions unless it gives that up.
  const Lines launcher =
      geteuid() == 0 ? Lines{"setpriv", "--bounding-set=-dac_override,-dac_read_search"} : Lines{};
  fs::create_directory(folder_ / "out");
  const auto process = start({}, launcher);
  while (std::ranges::none_of(filesIn("out"), [](const auto& f) { return f.ends_with(".svg"); })) {
    ASSERT_FALSE(process->waitForFinished(1)) << "The run ended before it wrote a page";
  }
  fs::permissions(folder_ / "out", fs::perms(0555));
  const Outcome outcome = finish(*process);
  fs::permissions(folder_ / "out", fs::perms::owner_all);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.output, IsEmpty());
  Lines named;
  constexpr std::string_view kStaying = "These files stay, since they cannot be removed: ";
  constexpr std::string_view kDraft = "its draft ";
  for (const std::string& error : outcome.errors) {
    if (const size_t start = error.find(kStaying); start != std::string::npos) {
      std::istringstream list(error.substr(start + kStaying.size()));
      for (std::string path; std::getline(list >> std::ws, path, ',');) named.push_back(path);
    }
    // Should the page's draft have been there already.
    if (const size_t start = error.find(kDraft); start != std::string::npos) {
      const size_t from = start + kDraft.size();
      named.push_back(error.substr(from, error.find(' ', from) - from));
    }
  }
  EXPECT_THAT(named, testing::Contains(MatchesRegex("out/Camera-1_.*\\.svg")));
  EXPECT_THAT(filesIn("out"), UnorderedElementsAreArray(named));
}

TEST_F(Program, SaysWhyTheAddInDidNotStart) {
  installPrivately();
  platform::writeFile(folder_ / "addin/cfg.txt", "{ broken");
  expectOneError(run({}), 1, "cfg.txt");

  fs::remove(folder_ / "addin/libLumivar.so");
  expectOneError(run({}), 1, "libLumivar.so");
}

}  // namespace
}  // namespace app::test
