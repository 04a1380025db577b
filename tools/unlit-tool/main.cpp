// unlit-tool: the solver, the level catalogue's generator and checker, and the progress
// file, from the command line.
#include <stdio_ext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LevelChecker.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Preferences.h"
#include "framework/XDeploymentSettings.h"
#include "framework/XStorageManager.h"
#include "game/model/XBoardAnswers.h"
#include "game/model/XCalendar.h"
#include "game/model/XDailyPuzzle.h"
#include "game/model/XLevelGenerator.h"
#include "game/model/XMapData.h"
#include "game/model/XModelGuass.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelPlay.h"

namespace {

constexpr const char* kUsage =
    "usage: unlit-tool COMMAND ...\n"
    "\n"
    "commands:\n"
    "  solve COL ROW CELLS            the solver's answer for a board\n"
    "  levels check FILE              check a level catalogue\n"
    "  levels generate --seed S ...   write a level catalogue\n"
    "  daily [DATE]                   the daily puzzle of a date\n"
    "  free SIZE [INDEX]              a board of free play\n"
    "  progress show FILE [--key K]   print the decrypted progress document\n"
    "  progress new FILE ...          write a progress record\n"
    "  prefs show DIR                 print the preferences of a data folder\n"
    "  prefs set DIR KEY VALUE ...    change them\n"
    "  --version                      the version\n"
    "\n"
    "Each command takes --help. Exit status: 0 done, 1 failed while running, 2 usage error.\n";

constexpr const char* kSolveHelp =
    "usage: unlit-tool solve COL ROW CELLS\n"
    "\n"
    "Prints the cells to click for the board COL cells wide and ROW high whose lit cells are\n"
    "CELLS (comma-separated 1-based indices, possibly empty), as the game's solver answers:\n"
    "comma-separated, ascending; an empty line when nothing is to be clicked. A board with\n"
    "more than one answer gets a second line, as the game says it: how many answers, the\n"
    "shortest's length, and its cells (\"256 answers · shortest 9: 1,5,...\"). Exits 1,\n"
    "saying so, when no taps clear the board.\n";

constexpr const char* kCheckHelp =
    "usage: unlit-tool levels check FILE\n"
    "\n"
    "Checks every level line of FILE: three ';'-fields that parse; level 0 the 3 x 3 tutorial\n"
    "board with cells 2, 4, 5, 6, 8 lit; boards at least 2 x 2; lit cells distinct and on the\n"
    "board; no board repeated; every start cleared by the solver's non-empty answer, and that\n"
    "answer a shortest solution. Names each offending line; exits 1 when any is found.\n"
    "Every level with more than one answer is listed on standard output, as the game says it\n"
    "(\"level 64: 256 answers · shortest 9\").\n";

constexpr const char* kGenerateHelp =
    "usage: unlit-tool levels generate --seed S [--output FILE]\n"
    "\n"
    "Writes a catalogue of the tutorial board and 120 regular levels (12 themes of 10) that\n"
    "passes 'levels check'. The same seed gives the same catalogue. Without --output the\n"
    "catalogue goes to standard output.\n";

constexpr const char* kDailyHelp =
    "usage: unlit-tool daily [DATE]\n"
    "\n"
    "Prints the daily puzzle of DATE (YYYY-MM-DD; today on the local calendar without it), as\n"
    "the game makes it: its level line, its par (the fewest taps over every answer) and the\n"
    "solver's answer.\n";

constexpr const char* kFreeHelp =
    "usage: unlit-tool free SIZE [INDEX]\n"
    "\n"
    "Prints board INDEX (0 without it; the game hands out 0, 1, 2, ... in turn) of free play on\n"
    "a SIZE x SIZE board (3 to 10), as the game makes it: its level line, its par and the\n"
    "solver's answer.\n";

constexpr const char* kShowHelp =
    "usage: unlit-tool progress show FILE [--key K]\n"
    "\n"
    "Decrypts the progress file FILE and prints its XML document. K is the 32-character\n"
    "storage key; without it the key of the shipped settings is used.\n";

constexpr const char* kNewHelp =
    "usage: unlit-tool progress new FILE --items L:S,L:S --help-count N --help-date D [--key K]\n"
    "\n"
    "Writes a progress record to FILE, encrypted as the game writes it: one entry per L:S\n"
    "(a level of the shipped catalogue, each at most once, and 1 to 3 stars; --items \"\"\n"
    "for none), N hints left (0 to 4), refilled on day D of the month (1 to 31). K is the\n"
    "32-character storage key; without it the key of the shipped settings is used. A FILE\n"
    "already there is kept as FILE.bak, as the game keeps the record a save replaces.\n";

constexpr const char* kPrefsShowHelp =
    "usage: unlit-tool prefs show DIR\n"
    "\n"
    "Prints the preferences kept in the data folder DIR (its file \"prefs\"), one KEY=VALUE a\n"
    "line. Exits 1, naming them, when lines of the file cannot be read (the game drops them).\n";

// A string built at start-up rather than a literal, because the byte limit is taken from the same
// constant that PrefsSet checks against.
const std::string kPrefsSetHelp =
    "usage: unlit-tool prefs set DIR KEY VALUE [KEY VALUE ...]\n"
    "\n"
    "Sets preferences in the data folder DIR and saves them as the game does. A VALUE that is\n"
    "a whole number is stored as one (MusicStatus 0), any other as text (language English).\n"
    "The game's own keys take what the game reads: MusicStatus, EffectStatus and IsIntro 0 or\n"
    "1, language the name or number of a language. Refused, as a usage error: an empty key or\n"
    "one with control characters, and preferences the game could not read back (a file of\n"
    "more than " +
    std::to_string(engine::FileCap::kPreferences) + " bytes).\n";

// A separate type lets Command answer a mistyped command line with status 2 and the usage text,
// and other exceptions with status 1.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Commands call this before they count or parse their arguments, so --help works in any position
// and beside arguments that would otherwise be refused.
bool WantsHelp(const std::vector<std::string>& args) {
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

// A whole number from the command line; a bad one is a usage error.
int ParseInt(const std::string& text, const std::string& what, int min = INT_MIN, int max = INT_MAX) {
    // The engine's ParseError is rethrown as a UsageError; otherwise it would miss that branch in
    // Command and the bad argument would not exit with 2.
    try {
        return engine::ArgumentInt(what, text, min, max);
    } catch (const engine::ParseError& e) { throw UsageError(e.what()); }
}

// The comma-separated pieces, each without the blanks around it (as the level format reads).
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> pieces;
    // Empty text means no pieces rather than one empty piece, which is how a board with no lit
    // cells or a record with no items is written.
    if (text.empty()) return pieces;
    size_t start = 0;
    // Empty pieces are kept, so the callers get to see a stray comma: "1, 5,,7" gives "1", "5", ""
    // and "7", and "1," gives "1" and "".
    for (;;) {
        const size_t end = text.find(',', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t b = piece.find_first_not_of(" \t");
        // For " 12 " the first non-blank is at 1 and the last at 2, so two characters are kept. A
        // piece of blanks alone becomes empty.
        piece = b == std::string::npos ? "" : piece.substr(b, piece.find_last_not_of(" \t") - b + 1);
        pieces.push_back(std::move(piece));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

// Options "--name value" or "--name=value" after the positional arguments.
struct Options {
    // Arguments in the order given, wherever they stood among the options.
    std::vector<std::string> positional;
    // Names keep their leading dashes, so lookups ask for "--key" and not "key".
    std::vector<std::pair<std::string, std::string>> named;

    // `known` lists the options that one command accepts. An option outside it, one without a
    // value and one given twice are each a usage error, so callers need not check for them.
    static Options Parse(const std::vector<std::string>& args, const std::vector<std::string>& known) {
        Options o;
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // A single dash does not make an option: "-5" lands among the positional arguments.
            if (a.rfind("--", 0) == 0) {
                const size_t eq = a.find('=');
                // Without an '=' eq is npos, and substr then yields the whole argument.
                const std::string option = a.substr(0, eq);
                if (std::find(known.begin(), known.end(), option) == known.end()) {
                    throw UsageError("unknown option " + option);
                }
                // This has to come before the ++i below, which reads the following argument as the
                // value.
                if (eq == std::string::npos && i + 1 >= args.size())
                    throw UsageError(option + " needs a value");
                for (const auto& [name, value] : o.named) {
                    if (name == option) throw UsageError(option + " given twice");
                }
                // The following argument is taken as it stands, even if it begins with dashes, and
                // ++i keeps the loop from reading it again. Both --items "" and --items= give an
                // empty value.
                o.named.emplace_back(option, eq == std::string::npos ? args[++i] : a.substr(eq + 1));
            } else {
                o.positional.push_back(a);
            }
        }
        return o;
    }
    // nullopt means the option was not given, which callers can tell from an option given an empty
    // value.
    [[nodiscard]] std::optional<std::string> Get(const std::string& name) const {
        for (const auto& [n, v] : named) {
            if (n == name) return v;
        }
        return std::nullopt;
    }
    // Only absence is an error here; an empty value is returned, and judging it is left to the
    // caller.
    [[nodiscard]] std::string Require(const std::string& name) const {
        auto v = Get(name);
        if (!v) throw UsageError("missing " + name);
        return *v;
    }
};

// The settings live beside the assets folder: find it from where the binary is (installed, or
// build/bin/ of the source tree) or, failing that, in the working directory.
void LocateAssets() {
    // A set UNLIT_ASSETS takes precedence, so nothing is searched for or replaced.
    if (std::getenv("UNLIT_ASSETS")) return;
    // An empty result means that no folder was found, and the engine's current path is then left
    // alone.
    if (std::string found = engine::Application::LocateAssetsPath(); !found.empty()) {
        engine::Application::SetAssetsPath(std::move(found));
    }
}

// The storage manager for FILE: its data directory becomes FILE's folder.
Corvane::XStorageManager& Storage(const std::string& file, const std::optional<std::string>& key) {
    LocateAssets();
    if (key) {
        // Checked before the settings are replaced, so a key of the wrong length changes nothing.
        if (key->size() != 32) throw UsageError("--key must be exactly 32 characters");
        Corvane::XDeploymentSettings settings;
        settings.StorageKey = *key;
        Corvane::XDeploymentSettings::SetCurrent(settings);
    }
    // Made absolute first because a bare name such as "save" has an empty parent path; as an
    // absolute path it yields the working directory.
    const std::filesystem::path path = std::filesystem::absolute(file);
    engine::Application::SetPersistentDataPath(path.parent_path().string());
    // Built on the first call, after the key and the data path have been set, and kept until the
    // program exits, so callers may hold the reference.
    static Corvane::XStorageManager storage;
    return storage;
}

// The whole file; a running error naming it and the reason when it cannot be read.
std::string ReadOrFail(const std::string& path, size_t maxBytes) {
    // Filled by the reader when it can name a reason; when it stays empty the message ends after
    // the path.
    std::string why;
    auto bytes = engine::ReadFileBytes(path, maxBytes, &why);
    if (!bytes) throw std::runtime_error("cannot read " + path + (why.empty() ? "" : ": " + why));
    return std::move(*bytes);
}

// Runs `write`, which reports its failures on the log rather than by throwing: a running
// error naming `file`, with the log's reasons beneath.
void WriteOrFail(const std::string& file, const std::function<void()>& write) {
    // The capture has to be in place before `write` runs, since the captured error lines are the
    // only sign of failure looked at here.
    engine::ScopedLogCapture capture;
    write();
    const auto errors = capture.sink.Lines(engine::LogChannel::Error);
    if (errors.empty()) return;
    std::string message = "cannot write " + file + ":";
    // Each line is copied so that its trailing line feeds can be trimmed; the message then has one
    // indented reason a line.
    for (std::string e : errors) {
        while (!e.empty() && e.back() == '\n') e.pop_back();
        message += "\n  " + e;
    }
    throw std::runtime_error(message);
}

// Only a regular file, or nothing, is written over: never a device, a FIFO, a folder or
// what a link points to.
void RefuseNonFile(const std::string& path) {
    // A path where nothing exists passes at once; the reason for a refusal is asked for only when
    // something is there.
    if (!engine::PathTaken(path)) return;
    if (std::string why = engine::ReplaceRefusal(path); !why.empty())
        throw std::runtime_error("will not write over " + path + ": " + why);
}

// The number of regular levels in the catalogue the game ships, beside the settings.
int CatalogueLevelCount() {
    // Needs the assets path to be set already; ProgressNew sees to that by calling Storage first.
    const std::string text =
        ReadOrFail(engine::JoinPath(engine::Application::AssetsPath(), "map"), engine::FileCap::kText);
    XModelMap catalogue;
    catalogue.LoadMapText(text);
    // Used as the highest level id that a progress record may name.
    return catalogue.TotalLevelCount();
}

// "256 answers · shortest 9", as the board screen says it in English; the count alone when
// the shortest is beyond the search.
std::string AnswersLine(const XBoardAnswers& answers) {
    // From nullity 64 on the count is written as a power, because 2^64 no longer fits in 64 bits.
    // A nullity of 8 is written out as 256.
    const std::string count = answers.Nullity() >= 64 ? "2^" + std::to_string(answers.Nullity())
                                                      : std::to_string(answers.AnswerCount());
    std::string line = count + " answers";
    // The shortest length is asked for only once it is known to have been found.
    if (answers.ShortestKnown()) line += " · shortest " + std::to_string(answers.ShortestSteps());
    return line;
}

// Prints the game solver's own answer first, then, for a board with several answers, a line with
// their count and the shortest. An argument that is not a valid board exits with 2, a valid board
// that cannot be cleared with 1.
int Solve(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << kSolveHelp;
        return 0;
    }
    if (args.size() != 3) throw UsageError("solve takes COL ROW CELLS");
    const int col = ParseInt(args[0], "COL");
    const int row = ParseInt(args[1], "ROW");
    // Widened to long long so that huge sides cannot overflow before they are compared. The
    // products col * row further down rely on this limit.
    if (col < 1 || row < 1 || static_cast<long long>(col) * row > XModelGuass::kMaxCells) {
        throw UsageError("the board must have 1 to " + std::to_string(XModelGuass::kMaxCells) + " cells");
    }
    std::vector<int> cells;
    for (const std::string& piece : SplitCommas(args[2])) {
        const int c = ParseInt(piece, "a cell");
        // Cells count from 1, so a 3 x 3 board takes 1 to 9.
        if (c < 1 || c > col * row) {
            throw UsageError("cell " + std::to_string(c) + " is not on the board (1 to " +
                             std::to_string(col * row) + ")");
        }
        cells.push_back(c);
    }
    XModelGuass solver;
    const std::vector<int> answer = solver.Work(col, row, cells);
    // Some boards no taps clear: the solver's answer then leaves lights on, which is no answer.
    if (!XModelGuass::Clears(col, row, cells, answer)) {
        // A running error rather than a usage error: the arguments were well formed, so the exit
        // status is 1 and no usage text follows.
        throw std::runtime_error("no taps clear this " + std::to_string(col) + " x " + std::to_string(row) +
                                 " board");
    }
    auto join = [](const std::vector<int>& list) {
        std::string out;
        for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + std::to_string(list[i]);
        return out;
    };
    // Printed even when the list is empty, so the first line of output is the solver's answer in
    // each case.
    std::cout << join(answer) << "\n";
    const XBoardAnswers answers = XBoardAnswers::Of(col, row, cells);
    // Asks about the board, not about the answer above, so the shortest listed here may differ
    // from what the solver gave.
    if (answers.AnswerCount() > 1) {
        std::cout << AnswersLine(answers);
        if (answers.ShortestKnown()) std::cout << ": " << join(answers.Shortest());
        std::cout << "\n";
    }
    return 0;
}

// Problems go to standard error in the form FILE:LINE: level ID: message and make the command exit
// with 1. The list of levels with several answers and the summary are printed only when there are
// no problems.
int LevelsCheck(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << kCheckHelp;
        return 0;
    }
    if (args.size() != 1) throw UsageError("levels check takes FILE");
    const std::string text = ReadOrFail(args[0], engine::FileCap::kText);
    LevelChecker checker;
    // Has to run before ManyAnswers and LevelCount are read, because it fills both.
    const auto problems = checker.Check(text);
    for (const auto& p : problems) {
        std::cerr << args[0] << ":" << p.line << ": level " << p.levelId << ": " << p.message << "\n";
    }
    if (!problems.empty()) {
        std::cerr << args[0] << ": " << problems.size() << " problem(s)\n";
        return 1;
    }
    for (const auto& [levelId, answers] : checker.ManyAnswers()) {
        std::cout << "level " << levelId << ": " << AnswersLine(answers) << "\n";
    }
    // The count includes the tutorial at level 0, so 121 levels are shown as 120 regular ones.
    // Check reports a catalogue of fewer than two lines, so the subtraction leaves at least 1
    // here.
    std::cout << args[0] << ": " << checker.LevelCount() << " levels (the tutorial and "
              << checker.LevelCount() - 1 << " regular), every check passed\n";
    return 0;
}

int LevelsGenerate(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << kGenerateHelp;
        return 0;
    }
    const Options o = Options::Parse(args, {"--seed", "--output"});
    if (!o.positional.empty()) throw UsageError("unexpected argument " + o.positional[0]);
    const std::string seedText = o.Require("--seed");
    uint64_t seed = 0;
    // Nineteen nines are still below 2^64 - 1, which has twenty digits, so the conversion cannot
    // overflow. Allowing digits alone matters too, since stoull would accept a sign and wrap "-1"
    // round to a huge value.
    if (seedText.empty() || seedText.size() > 19 ||
        seedText.find_first_not_of("0123456789") != std::string::npos) {
        throw UsageError("--seed must be a decimal number of at most 19 digits");
    }
    seed = std::stoull(seedText);
    // The whole text is made before any output is touched, so a plan that cannot be met leaves an
    // existing file as it was.
    const std::string text = XLevelGenerator::Generate(seed, XLevelGenerator::DefaultPlan());
    if (auto out = o.Get("--output")) {
        // Asked before the write, so that a folder or a link in the way is refused by name instead
        // of being replaced.
        RefuseNonFile(*out);
        engine::WriteFileAtomic(*out, text);
    } else {
        std::cout << text;
    }
    return 0;
}

// Shared by the daily and free commands. Three lines: size and lit cells, par, and the solver's
// answer; the tutorial's board would begin "3,3;2,4,5,6,8".
void PrintBoard(const XDailyPuzzle::Board& board) {
    const XLevelInfo& level = board.level;
    auto join = [](const std::vector<int>& cells) {
        std::string s;
        for (size_t i = 0; i < cells.size(); ++i) s += (i ? "," : "") + std::to_string(cells[i]);
        return s;
    };
    // The answer is worked out afresh here, while par comes with the board, so the answer may have
    // more clicks than par.
    XModelGuass solver;
    std::cout << level.Col() << "," << level.Row() << ";" << join(level.MapStatus()) << "\n"
              << "par " << board.par << "\n"
              << "answer " << join(solver.Work(level.Col(), level.Row(), level.MapStatus())) << "\n";
}

// The board depends on SIZE and INDEX alone as far as this command goes; it keeps no count of
// boards handed out, so asking for the next one means passing the next INDEX.
int Free(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << kFreeHelp;
        return 0;
    }
    if (args.empty() || args.size() > 2) throw UsageError("free takes SIZE [INDEX]");
    // The limits are the game's own constants, so a size outside them ends as a usage error before
    // a board is made.
    const int size = ParseInt(args[0], "SIZE", XModelPlay::kMinFree, XModelPlay::kMaxFree);
    const int index = args.size() == 2 ? ParseInt(args[1], "INDEX", 0) : 0;
    PrintBoard(XDailyPuzzle::FreeBoard(size, index));
    return 0;
}

int Daily(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << kDailyHelp;
        return 0;
    }
    if (args.size() > 1) throw UsageError("daily takes at most DATE");
    // Today is only the default: a DATE argument replaces it, and one that does not parse is
    // refused instead of falling back to today.
    XDate date = XCalendar::Today();
    if (!args.empty()) {
        const auto parsed = XDate::Parse(args[0]);
        if (!parsed) throw UsageError("DATE must be a date written YYYY-MM-DD, not " + args[0]);
        date = *parsed;
    }
    // The date is printed from the same value the board is made from, so the two agree even if
    // midnight passes during the run.
    std::cout << date.ToString() << "\n";
    PrintBoard(XDailyPuzzle::BoardFor(date));
    return 0;
}

// Prints the document only after it has been both decrypted and read as a record. The file is
// first read plainly, so a missing or oversized one fails with its own reason and not as a wrong
// key.
int ProgressShow(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << kShowHelp;
        return 0;
    }
    const Options o = Options::Parse(args, {"--key"});
    if (o.positional.size() != 1) throw UsageError("progress show takes FILE");
    const std::string file = o.positional[0];
    auto& storage = Storage(file, o.Get("--key"));
    (void)ReadOrFail(file, Corvane::XStorageManager::kMaxFileBytes);
    // The storage manager's folder is already FILE's, so it is given the bare name.
    const std::string name = std::filesystem::path(file).filename().string();
    // A wrong key fails on the padding, or now and then yields bytes that are no record.
    std::string document;
    // Both calls are in one try block, so a failure to decrypt and a failure to make sense of the
    // result give the same message.
    try {
        document = storage.ReadFile(name, true);
        (void)storage.DeserializeObject<XMapData>(document);
    } catch (const std::exception&) {
        throw std::runtime_error("cannot decrypt " + file + ": wrong key or not a progress file");
    }
    // Drops a leading UTF-8 byte order mark, three bytes long, which would otherwise show up in
    // front of the printed XML.
    if (document.rfind("\xEF\xBB\xBF", 0) == 0) document.erase(0, 3);
    std::cout << document << "\n";
    return 0;
}

// Checks the target, the numbers and the items before the record is built, so a bad argument ends
// the command with no record written.
int ProgressNew(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << kNewHelp;
        return 0;
    }
    const Options o = Options::Parse(args, {"--items", "--help-count", "--help-date", "--key"});
    if (o.positional.size() != 1) throw UsageError("progress new takes FILE");
    const std::string file = o.positional[0];
    const std::string itemsText = o.Require("--items");
    // Before anything is made beside it (the data folder's lock).
    RefuseNonFile(file);
    // The upper limit is the game's own daily number of hints, so a record cannot claim more than
    // a refill gives.
    const int helpCount = ParseInt(o.Require("--help-count"), "--help-count", 0, XMapData::kDailyHelpCount);
    const int helpDate = ParseInt(o.Require("--help-date"), "--help-date", 1, 31);  // a day of the month
    // Besides choosing the key and the folder, this locates the assets, which the catalogue count
    // below depends on.
    auto& storage = Storage(file, o.Get("--key"));
    // Only what the game itself could have stored: a record it would refuse or misread is of
    // no use for trying it out.
    const int levels = CatalogueLevelCount();
    std::vector<XMapItem> items;
    for (const std::string& piece : SplitCommas(itemsText)) {
        // Splits at the first colon: "12:3" is level 12 with 3 stars.
        const size_t colon = piece.find(':');
        if (colon == std::string::npos) throw UsageError("an item is L:S, not \"" + piece + "\"");
        const int level = ParseInt(piece.substr(0, colon), "a level id");
        const int stars = ParseInt(piece.substr(colon + 1), "a star count");
        // Level 0, the tutorial, is not accepted as an item, as regular levels start at 1.
        if (level < 1 || level > levels) {
            throw UsageError("level " + std::to_string(level) + " is not in the catalogue (levels 1 to " +
                             std::to_string(levels) + ")");
        }
        if (stars < 1 || stars > 3) {
            throw UsageError("level " + std::to_string(level) + ": stars are 1 to 3, not " +
                             std::to_string(stars));
        }
        // A plain scan over the items accepted so far; it stops a second entry for a level before
        // it joins the list.
        for (const XMapItem& earlier : items) {
            if (earlier.LevelId() == level)
                throw UsageError("level " + std::to_string(level) + " is given twice");
        }
        items.emplace_back(level, stars);
    }
    // Reached only when each item has passed, so the record is never filled from a partly checked
    // list.
    XMapData record;
    record.SetItems(items);
    record.SetHelpCount(helpCount);
    record.SetHelpDate(helpDate);
    // As the game saves: the record replaced is kept as FILE.bak.
    WriteOrFail(file, [&] {
        (void)storage.WriteWithBackup(record, std::filesystem::path(file).filename().string(), true);
    });
    return 0;
}

// The preferences of the data folder `dir`.
void UsePreferencesOf(const std::string& dir) {
    // Tested first, so that a mistyped folder is reported instead of being read as one without
    // preferences.
    if (!std::filesystem::is_directory(dir)) throw std::runtime_error("no data folder " + dir);
    engine::Application::SetPersistentDataPath(std::filesystem::absolute(dir).string());
    // Has to follow the change of path, so that the preferences belong to `dir` and not to the
    // folder in use before.
    engine::Preferences::Reload();
}

int PrefsShow(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << kPrefsShowHelp;
        return 0;
    }
    if (args.size() != 1) throw UsageError("prefs show takes DIR");
    UsePreferencesOf(args[0]);
    engine::ScopedLogCapture capture;  // the reading's warnings become this command's errors
    for (const auto& [key, value] : engine::Preferences::Entries()) std::cout << key << "=" << value << "\n";
    const auto warnings = capture.sink.Lines(engine::LogChannel::Warning);
    // Adds a line feed only where the log line lacks one, so the warnings come out without blank
    // lines between them.
    for (const auto& w : warnings) std::cerr << w << (w.empty() || w.back() != '\n' ? "\n" : "");
    // The entries that could be read have been printed by now; status 1 tells a script that the
    // list is not the whole file.
    return warnings.empty() ? 0 : 1;
}

// Changes the preferences pair by pair and calls Save once, after the last pair and the size have
// been checked. A bad pair in the middle throws before that call.
int PrefsSet(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << kPrefsSetHelp;
        return 0;
    }
    // DIR and whole pairs make an odd count: DIR KEY VALUE is 3 and two pairs make 5, while 4
    // means a key without its value.
    if (args.size() < 3 || args.size() % 2 == 0) throw UsageError("prefs set takes DIR and KEY VALUE pairs");
    UsePreferencesOf(args[0]);
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& key = args[i];
        const std::string& value = args[i + 1];
        if (key.empty()) throw UsageError("an empty key");
        // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would
        // be negative and pass for control characters.
        if (std::any_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            throw UsageError("the key \"" + key + "\" holds control characters");
        int n = 0;
        // n is meaningful only when `number` is true, so the tests below look at `number` first.
        const bool number = engine::ParseInt(value, n, true) == engine::NumberError::None;
        if (key == "MusicStatus" || key == "EffectStatus" || key == "IsIntro") {
            // The game reads a switch as the number 1 or anything else as off.
            if (!number || (n != 0 && n != 1)) throw UsageError(key + " is 0 or 1, not \"" + value + "\"");
        }
        // Handled apart from the other keys, with a continue, because a language given as a number
        // would otherwise be stored as an integer by SetInt below.
        if (key == "language") {
            engine::SystemLanguage language{};
            if (!engine::ParseSystemLanguage(value, language))
                throw UsageError("language: unknown language \"" + value + "\"");
            engine::Preferences::SetString(key, value);  // the game reads it as text, a number too
            continue;
        }
        if (number) engine::Preferences::SetInt(key, n);
        else engine::Preferences::SetString(key, value);
    }
    // Measured after all the pairs are applied, because the limit concerns the whole file, with
    // the entries that were there before. It has to come before Save.
    if (const size_t size = engine::Preferences::SavedSize(); size > engine::FileCap::kPreferences) {
        throw UsageError("the preferences would take " + std::to_string(size) +
                         " bytes; the game reads at most " + std::to_string(engine::FileCap::kPreferences));
    }
    // Save gives no result here, so its failures are picked up from the log.
    WriteOrFail(engine::JoinPath(args[0], "prefs"), [] { engine::Preferences::Save(); });
    return 0;
}

// Picks the command by its first word and hands the remaining words on. The result is the exit
// status; anything wrong with the words themselves is thrown as a UsageError for Command to
// report.
int Run(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("no command");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "--version") {
        std::cout << "unlit-tool " UNLIT_VERSION "\n";
        return 0;
    }
    if (command == "solve") return Solve(rest);
    if (command == "daily") return Daily(rest);
    if (command == "free") return Free(rest);
    // Returns the subcommand's name. When help is asked for in its place, it prints the short
    // usage and returns an empty string, on which the callers stop with status 0. "levels check
    // --help" gets past this and is answered by LevelsCheck.
    auto sub = [&](const char* help) -> std::string {
        if (rest.empty()) throw UsageError(command + " needs a subcommand");
        if (rest[0] == "--help" || rest[0] == "-h") {
            std::cout << help;
            return {};
        }
        return rest[0];
    };
    // Built before `sub` has checked that a subcommand exists, so an empty `rest` needs its own
    // case: begin() + 1 would lie past the end.
    const std::vector<std::string> tail(rest.empty() ? rest.end() : rest.begin() + 1, rest.end());
    if (command == "levels") {
        const std::string s = sub("usage: unlit-tool levels check FILE | generate --seed S ...\n");
        if (s.empty()) return 0;
        if (s == "check") return LevelsCheck(tail);
        if (s == "generate") return LevelsGenerate(tail);
        throw UsageError("unknown levels subcommand " + s);
    }
    if (command == "progress") {
        const std::string s = sub("usage: unlit-tool progress show FILE [--key K] | new FILE ...\n");
        if (s.empty()) return 0;
        if (s == "show") return ProgressShow(tail);
        if (s == "new") return ProgressNew(tail);
        throw UsageError("unknown progress subcommand " + s);
    }
    if (command == "prefs") {
        const std::string s = sub("usage: unlit-tool prefs show DIR | set DIR KEY VALUE ...\n");
        if (s.empty()) return 0;
        if (s == "show") return PrefsShow(tail);
        if (s == "set") return PrefsSet(tail);
        throw UsageError("unknown prefs subcommand " + s);
    }
    throw UsageError("unknown command " + command);
}

// Turns exceptions into exit statuses. UsageError is itself a std::exception, so its handler has
// to stand first, or usage errors would end with status 1 and no usage text.
int Command(const std::vector<std::string>& args) {
    try {
        return Run(args);
    } catch (const UsageError& e) {
        std::cerr << "unlit-tool: " << e.what() << "\n\n" << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "unlit-tool: " << e.what() << "\n";
        return 1;
    }
}

// Whatever reached standard output is there in full: its flush and its close succeeded. A
// close of an output that was never open is no failure when nothing was written to it.
bool CloseStandardOutput(std::string& why) {
    // errno is cleared before each step, so that a value left by an earlier call is not taken for
    // this step's reason.
    errno = 0;
    std::cout.flush();  // flushes stdout too: its error is this one's
    // errno is kept only if the stream has failed, since successful calls may change it as well.
    const int coutErr = std::cout.good() ? 0 : errno;
    // Also catches a write that failed earlier in the run, even if the flush just made went
    // through.
    const bool failedBefore = !std::cout.good() || std::ferror(stdout) != 0;
    // Bytes still waiting after the flush above mean that output was not delivered; the test on
    // the close below uses this.
    const bool pending = __fpending(stdout) != 0;
    errno = 0;
    int flushErr = std::fflush(stdout) == 0 ? 0 : errno;
    // If this second flush succeeds, the stream's own error, if any, is still the one to report.
    if (flushErr == 0) flushErr = coutErr;
    errno = 0;
    const bool closeFailed = std::fclose(stdout) != 0;
    const int closeErr = errno;
    // A program started with standard output closed gets EBADF from the close. That is excused
    // when nothing is pending and nothing failed before; any other failed close counts, as some
    // systems report a write error only then.
    if (failedBefore || flushErr != 0 || (closeFailed && (pending || closeErr != EBADF))) {
        // The flush's reason comes first, then the close's. EIO stands in when an earlier failure
        // left no errno to explain it.
        why = std::strerror(flushErr != 0 ? flushErr : closeFailed ? closeErr : EIO);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Output held until the end, where its one flush tells whether it was all written (and
    // why not), rather than a failure part-way that leaves no reason behind.
    static std::vector<char> buffer(size_t{4} << 20);
    // setvbuf has to come before the first use of stdout. The buffer holds 4 << 20, or 4,194,304,
    // bytes and is static because stdio uses it until the close. A terminal keeps its usual
    // buffering.
    if (::isatty(STDOUT_FILENO) == 0) std::setvbuf(stdout, buffer.data(), _IOFBF, buffer.size());
    const std::vector<std::string> args(argv + 1, argv + argc);
    int rc = 0;
    {
        // What a command holds (preferences, the data folder's claim, the log's sink) ends
        // with it, before the output is closed.
        engine::Engine engine;
        // Command catches what derives from std::exception, so after such a failure control still
        // comes back here and the output is closed and checked below.
        rc = Command(args);
    }
    std::string why;
    // Lost output overrides the command's own status, so a script does not take a cut-off result
    // for a complete one.
    if (!CloseStandardOutput(why)) {
        std::cerr << "unlit-tool: cannot write standard output: " << why << "\n";
        return 1;
    }
    return rc;
}
