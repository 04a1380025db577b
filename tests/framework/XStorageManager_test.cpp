/*
 * Saves small records through the storage manager and checks both what comes back and the exact
 * bytes on disk. A record lists its fields once in Members, the manager turns them into an XML
 * document, optionally encrypts that to Base64, and writes it under a name in the data directory;
 * reading takes the same path backwards. Damaged input and failed writes end in a single logged
 * error and leave the file as it was, while the variant with a backup moves an unreadable file
 * aside. The key has to be in the deployment settings before the manager is constructed.
 */
#include "framework/XStorageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "EngineFixture.h"
#include "engine/core/Errors.h"
#include "engine/files/FileIO.h"
#include "framework/XDeploymentSettings.h"
#include "framework/XLog.h"

namespace {

// The key has 32 ASCII characters, which makes the 32 bytes of AES-256. The ready-made cipher
// texts in the tests below hold for this key alone.
constexpr const char* kKey = "01234567890123456789012345678901";
// It has the same length as the first key, so the setter accepts it and a failure can come only
// from the different content.
constexpr const char* kOtherKey = "98765432109876543210987654321098";
// A UTF-8 byte order mark followed by the declaration, with no line break between it and the root
// element.
constexpr std::string_view kHead = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>";

class Entry : public Corvane::XStorageData {
public:
    int Id = 0;
    // The field is passed by reference, so the same listing serves writing, which reads it, and
    // reading, which fills it.
    void Members(Corvane::XStorageMembers& m) override { m.Int("Id", Id); }
    friend bool operator==(const Entry& a, const Entry& b) { return a.Id == b.Id; }
};

// Has one field of each kind that the member list offers here: number, boolean, text and list.
class Record : public Corvane::XStorageData {
public:
    // Fields whose element is missing from a file keep the value the constructor gave them.
    int Number = 7;
    bool Flag = false;
    std::optional<std::string> Text;
    std::vector<Entry> Entries;
    // The order of these calls is the order of the elements in the written document. Reading goes
    // by name and takes them in another order too.
    void Members(Corvane::XStorageMembers& m) override {
        m.Int("Number", Number);
        m.Bool("Flag", Flag);
        m.Text("Text", Text);
        m.List("Entries", Entries);
    }
    friend bool operator==(const Record& a, const Record& b) {
        return a.Number == b.Number && a.Flag == b.Flag && a.Text == b.Text && a.Entries == b.Entries;
    }
};

// Has no members at all, so its document is a single self-closing root element.
class Other : public Corvane::XStorageData {
public:
    void Members(Corvane::XStorageMembers&) override {}
};

class XStorageManagerTest : public testing_support::EngineFixture {
protected:
    // The manager takes its key from the current settings when it is constructed. The optional
    // member delays that until the settings are in place; a plain member would be constructed
    // before SetUp runs.
    void SetUp() override {
        EngineFixture::SetUp();
        Corvane::XLog::OpenLog(Corvane::XLog::LogType::All);
        Corvane::XDeploymentSettings settings;
        settings.StorageKey = kKey;
        Corvane::XDeploymentSettings::SetCurrent(settings);
        storage.emplace();
    }
    // The settings are set through a static call and outlive the test, so they are put back here.
    void TearDown() override {
        Corvane::XDeploymentSettings::ResetCurrent();
        EngineFixture::TearDown();
    }
    [[nodiscard]] std::string Path() const { return storage->GetFileFullPath("rec"); }
    [[nodiscard]] std::string Content() const {
        return engine::ReadFileBytes(Path(), Corvane::XStorageManager::kMaxFileBytes).value_or("<none>");
    }
    // Writes the bytes directly, without the manager's XML and encryption steps, so a test can
    // plant content that the manager itself would not produce.
    void Put(std::string_view bytes) const { engine::WriteFileAtomic(Path(), bytes); }
    [[nodiscard]] std::vector<std::string> Errors() const { return log.Lines(engine::LogChannel::Error); }

    // Chosen to differ from the defaults in each field, with the three characters that XML text
    // escapes and two entries to show that order survives.
    static Record Sample() {
        Record r;
        r.Number = -12;
        r.Flag = true;
        r.Text = "a < b & c > d";
        r.Entries = {Entry(), Entry()};
        r.Entries[0].Id = 1;
        r.Entries[1].Id = 2;
        return r;
    }

    std::optional<Corvane::XStorageManager> storage;
};

TEST_F(XStorageManagerTest, KeyComesFromTheSettings) { EXPECT_EQ(storage->EncryptKey(), kKey); }

// The whole text is compared, so a change to spacing, namespace declarations, member order or
// escaping shows up here, along with its effect on files already saved.
TEST_F(XStorageManagerTest, DocumentLayoutIsCompact) {
    EXPECT_EQ(storage->SerializeObject(Sample(), "Record"),
              std::string(kHead) +
                  "<Record xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                  "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><Number>-12</Number>"
                  "<Flag>true</Flag><Text>a &lt; b &amp; c &gt; d</Text><Entries><Entry><Id>1</Id>"
                  "</Entry><Entry><Id>2</Id></Entry></Entries></Record>");
    // A null text is left out, an empty list is an empty element.
    EXPECT_EQ(storage->SerializeObject(Record(), "Record"),
              std::string(kHead) +
                  "<Record xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                  "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><Number>7</Number>"
                  "<Flag>false</Flag><Entries /></Record>");
    EXPECT_EQ(storage->SerializeObject(Other(), "Other"),
              std::string(kHead) +
                  "<Other xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                  "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" />");
}

TEST_F(XStorageManagerTest, RoundTripsWithAndWithoutEncryption) {
    for (bool encrypted : {true, false}) {
        storage->Write(Sample(), "rec", encrypted);
        const auto back = storage->Read<Record>("rec", encrypted);
        ASSERT_TRUE(back.has_value()) << encrypted;
        EXPECT_EQ(*back, Sample());
    }
    // A default record checks the edge cases: a null text must come back as null and not as an
    // empty string, and an empty list as an empty list.
    storage->Write(Record(), "rec", true);
    const auto empty = storage->Read<Record>("rec", true);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->Entries.empty());
    EXPECT_FALSE(empty->Text.has_value());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(XStorageManagerTest, EncryptedFileIsOneLineOfBase64OverWholeBlocks) {
    storage->Write(Sample(), "rec", true);
    const std::string content = Content();
    ASSERT_FALSE(content.empty());
    // The alphabet contains no blank or line break, so this also proves that the output is a
    // single line.
    EXPECT_EQ(content.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(content.size() % 4, 0u);
    // Counts the trailing equals signs. With 24 characters and the last other character at index
    // 21, that is 24 - 21 - 1 = 2.
    const size_t padding = content.size() - content.find_last_not_of('=') - 1;
    // Every four characters stand for three bytes, less the padding: 24 / 4 * 3 - 2 = 16, one
    // whole cipher block.
    EXPECT_EQ((content.size() / 4 * 3 - padding) % 16, 0u);
    // The byte order mark and the declaration are encrypted too, so the decrypted text is the
    // complete document.
    const std::string plain = storage->Decrypt(content);
    EXPECT_EQ(plain.substr(0, kHead.size()), kHead);
    // The plain form is the document bytes themselves.
    storage->Write(Sample(), "rec", false);
    EXPECT_EQ(Content(), storage->SerializeObject(Sample(), "Record"));
}

TEST_F(XStorageManagerTest, CipherIsAes256EcbWithPkcs7) {
    // Known answers, computed with the openssl command-line tool.
    EXPECT_EQ(storage->Encrypt("hello"), "0KV99uNYruGR2PcDDfDCfw==");
    // PKCS#7 adds padding in every case, so even an empty text fills one block of 16 bytes.
    EXPECT_EQ(storage->Encrypt(""), "ZtEmVFEl3mi4IaJndzuecw==");
    EXPECT_EQ(storage->Decrypt("0KV99uNYruGR2PcDDfDCfw=="), "hello");
    // Blanks and line breaks inside the Base64 text are ignored on decoding.
    EXPECT_EQ(storage->Decrypt(" 0KV9 9uNYruGR2PcD\r\nDfDCfw=="), "hello");
}

// A file that was never saved is a normal state, so the result is empty and nothing is logged on
// any channel.
TEST_F(XStorageManagerTest, MissingFileReadsAsNothingWithoutALog) {
    EXPECT_FALSE(storage->IsFileExist("rec"));
    EXPECT_FALSE(storage->Read<Record>("rec", true).has_value());
    EXPECT_TRUE(log.entries.empty());
}

// Where the message is left empty, the test checks only the fixed part of the log line.
struct Corrupt {
    const char* name;
    std::string content;  // written as the file
    bool encrypted;       // how it is read
    std::string because;  // the error's message
};

TEST_F(XStorageManagerTest, CorruptFilesReadAsNothingWithTheReadErrorAndStayAsTheyWere) {
    const std::string bad64 =
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more "
        "than two padding characters, or an illegal character among the padding characters.";
    const std::string wholeDocument = storage->SerializeObject(Sample(), "Record");
    // The cases go through the stages in order: Base64, block length, padding, then XML and
    // values. Passing bad XML through Encrypt lets it get past the cipher and fail in the parser.
    // The block case has 20 characters, which decode to 15 bytes, one short of a block; an empty
    // file has no block at all. The overflowing number is one above the largest 32-bit int.
    const Corrupt cases[] = {
        {"bad base64", "@@@@", true, bad64},
        {"bad base64 length", "QUJD=", true, bad64},
        {"three pads", "Q===", true, bad64},
        {"not whole blocks", "QUJDREVGR0hJSktMTU5P", true, "The input data is not a complete block."},
        {"empty", "", true, "The input data is not a complete block."},
        {"bad padding", "IAWJo+Mdw/y74sD0btgACA==", true, "Padding is invalid and cannot be removed."},
        {"malformed xml", storage->Encrypt("<Record><Number>1</Number>"), true, ""},
        {"wrong root", storage->Encrypt("<Other><Number>1</Number></Other>"), true,
         "There is an error in XML document: <Other xmlns=''> was not expected."},
        {"not a number", storage->Encrypt("<Record><Number>1x</Number></Record>"), true, ""},
        {"empty number", "<Record><Number></Number></Record>", false, ""},
        {"overflowing number", "<Record><Number>2147483648</Number></Record>", false, ""},
        {"bad boolean", "<Record><Flag>yes</Flag></Record>", false, ""},
        {"plain read as encrypted", wholeDocument, true, bad64},
        {"encrypted read as plain", storage->Encrypt(wholeDocument), false, ""},
        // Not XML 1.0, or not what a serializer writes.
        {"undeclared entity", "<Record><Text>a&nbsp;b</Text></Record>", false,
         "There is an error in XML document: Reference to undeclared entity 'nbsp'."},
        {"entity in an attribute", "<Record a=\"&copy;\"><Number>1</Number></Record>", false, ""},
        {"bare ampersand", "<Record><Text>a & b</Text></Record>", false, ""},
        {"control character in a text", "<Record><Text>a\x01b</Text></Record>", false, ""},
        {"control character in a number", "<Record><Number>1\x1f</Number></Record>", false, ""},
        {"control character in an attribute", "<Record a=\"\x02\"/>", false, ""},
        {"reference to a control character", "<Record><Text>&#1;</Text></Record>", false, ""},
        {"reference to U+FFFF", "<Record><Text>&#xFFFF;</Text></Record>", false, ""},
        {"not UTF-8", "<Record><Text>\xC3\x28</Text></Record>", false, ""},
        {"document type", "<!DOCTYPE Record [<!ENTITY e \"1\">]><Record><Number>&e;</Number></Record>", false,
         ""},
        {"text beside the members", "<Record>junk<Number>1</Number></Record>", false, ""},
        {"text beside the items", "<Record><Entries><Entry><Id>1</Id></Entry>x</Entries></Record>", false,
         ""},
        {"a member twice", "<Record><Number>1</Number><Number>2</Number></Record>", false, ""},
        {"an element inside a value", "<Record><Number>1<b/>2</Number></Record>", false, ""},
    };
    for (const Corrupt& c : cases) {
        // Clearing in each round makes the count of one error apply to this case alone.
        log.Clear();
        Put(c.content);
        EXPECT_FALSE(storage->Read<Record>("rec", c.encrypted).has_value()) << c.name;
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << c.name;
        // The search starts at the end of the stamp, because the clock before it differs from run
        // to run.
        const std::string prefix = "]:Read fileName : rec error. Because ";
        const size_t at = errors[0].find(prefix);
        ASSERT_NE(at, std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].rfind("<ERROR>-(", 0), 0u) << errors[0];
        if (!c.because.empty()) {
            EXPECT_EQ(errors[0].substr(at + prefix.size()), c.because + "\n") << c.name;
        }
        // A plain Read neither repairs, moves nor deletes a file it cannot use.
        EXPECT_EQ(Content(), c.content) << c.name;
    }
}

// These forms differ from what the manager writes and still have to load: members in another
// order, no byte order mark, a number with a plus sign and white space around it, and unknown
// elements, which are skipped with all they contain, so the 9 inside Unknown does not become
// Number. The reference &#51; is the digit 3. Stray text between members, by contrast, is refused
// in the test above.
TEST_F(XStorageManagerTest, ReadingToleratesLayoutDifferences) {
    const std::string variants[] = {
        "<Record><Entries><Entry><Id>5</Id></Entry></Entries><Number> +3\n</Number></Record>",
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><Record xmlns=\"\"><Unknown><Number>9</Number></Unknown>"
        "<Number>3</Number><Entries><Entry><Id>5</Id></Entry><Stray>1</Stray></Entries></Record>",
        // Indented, with CR LF line ends, comments and every kind of reference.
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- saved -->\r\n"
        "<Record xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
        "  <Number>&#51;</Number>\r\n  "
        "<Text>&lt;&amp;&gt;&apos;&quot;&#x41;<![CDATA[&x]]>\xE4\xB8\xAD</Text>\r\n"
        "  <Entries>\r\n    <Entry>\r\n      <Id>5</Id>\r\n    </Entry>\r\n  </Entries>\r\n</Record>\r\n",
    };
    for (const auto& v : variants) {
        Put(v);
        const auto r = storage->Read<Record>("rec", false);
        ASSERT_TRUE(r.has_value()) << v;
        EXPECT_EQ(r->Number, 3);
        EXPECT_FALSE(r->Flag);  // missing: the constructor's value
        ASSERT_EQ(r->Entries.size(), 1u);
        EXPECT_EQ(r->Entries[0].Id, 5);
    }
}

// The two keys have 31 and 33 characters, one either side of the required 32. A refused key leaves
// the previous one in force.
TEST_F(XStorageManagerTest, KeyOfTheWrongLengthIsKeptOutOfTheLog) {
    for (const std::string bad : {"0123456789012345678901234567890", "012345678901234567890123456789012"}) {
        log.Clear();
        storage->SetEncryptKey(bad);
        EXPECT_EQ(storage->EncryptKey(), kKey);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("]:set EncryptKey ******** Error\n"), std::string::npos);
        // Both refused keys and the current one begin with these ten digits, so a leak of any of
        // them into the log would be found.
        EXPECT_EQ(Errors()[0].find("0123456789"), std::string::npos);
    }
}

// Decrypting with the wrong key gives bytes that may fail at the padding or later in the XML, so
// the reason after "Because" is left unchecked.
TEST_F(XStorageManagerTest, AnotherKeyCannotReadTheFile) {
    storage->Write(Sample(), "rec", true);
    storage->SetEncryptKey(kOtherKey);
    EXPECT_EQ(storage->EncryptKey(), kOtherKey);
    EXPECT_FALSE(storage->Read<Record>("rec", true).has_value());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Read fileName : rec error. Because "), std::string::npos);
}

// The setter counts characters and the cipher counts bytes, so this key passes the first check and
// fails at the second. The failure shows up in the write, which logs it and keeps the old file.
TEST_F(XStorageManagerTest, NonAsciiKeyIsTakenButTheCipherRejectsIt) {
    const std::string key = "\xC3\xA9" + std::string(31, 'k');  // 32 characters, 33 bytes
    storage->SetEncryptKey(key);
    EXPECT_EQ(storage->EncryptKey(), key);
    Put("old");
    storage->Write(Sample(), "rec", true);
    EXPECT_EQ(Content(), "old");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("]:Write rec error, Because IoError: Specified key is not a valid size"),
              std::string::npos)
        << Errors()[0];
}

// The record with its backup: each save keeps the file it replaces; a record gone or
// unreadable is read from the backup, and the outcome says which and why.
TEST_F(XStorageManagerTest, RecordsWithABackup) {
    // The numbers 1 and 2 tell the two saves apart in the checks below.
    Record first = Sample();
    first.Number = 1;
    Record second = Sample();
    second.Number = 2;
    // The first save has nothing to replace; the second keeps the first one as "rec.bak".
    ASSERT_TRUE(storage->WriteWithBackup(first, "rec", true));
    ASSERT_TRUE(storage->WriteWithBackup(second, "rec", true));
    EXPECT_EQ(storage->Read<Record>("rec.bak", true), first);

    Corvane::XRecordOutcome outcome;
    EXPECT_EQ(storage->ReadWithBackup<Record>("rec", true, outcome), second);
    EXPECT_EQ(outcome.source, Corvane::XRecordOutcome::ESource::Current);
    EXPECT_EQ(outcome.problem, "");

    std::filesystem::remove(Path());
    EXPECT_EQ(storage->ReadWithBackup<Record>("rec", true, outcome), first) << "a record gone";
    EXPECT_EQ(outcome.source, Corvane::XRecordOutcome::ESource::Backup);
    // There was no damaged file to set aside, so no new name is reported.
    EXPECT_EQ(outcome.keptAs, "");

    // Seven characters cannot be whole Base64, so reading fails before any decryption.
    Put("damaged");
    EXPECT_EQ(storage->ReadWithBackup<Record>("rec", true, outcome), first) << "a record unreadable";
    EXPECT_EQ(outcome.source, Corvane::XRecordOutcome::ESource::Backup);
    // The name has a varying ending, so only its start is compared. The caller learns the full
    // name from the outcome and can still get at the damaged bytes.
    EXPECT_EQ(outcome.keptAs.rfind("rec.unreadable-", 0), 0u) << outcome.keptAs;
    EXPECT_NE(outcome.problem.find("rec: "), std::string::npos) << outcome.problem;
    EXPECT_EQ(engine::ReadFileBytes(storage->GetFileFullPath(outcome.keptAs),
                                    Corvane::XStorageManager::kMaxFileBytes),
              "damaged");
    EXPECT_FALSE(std::filesystem::exists(Path())) << "moved, not copied";

    // The record was moved aside above, so without the backup nothing is left to read. The file
    // set aside does not count as a record. The same outcome object is passed again, so the call
    // has to clear the problem text left by the previous one.
    std::filesystem::remove(storage->GetFileFullPath("rec.bak"));
    EXPECT_EQ(storage->ReadWithBackup<Record>("rec", true, outcome), std::nullopt) << "nothing saved yet";
    EXPECT_EQ(outcome.source, Corvane::XRecordOutcome::ESource::Fresh);
    EXPECT_EQ(outcome.problem, "") << "a first run is no problem";
}

TEST_F(XStorageManagerTest, FailedWritesLogAndLeaveTheOldFile) {
    Put("old");
    Record bad = Sample();
    bad.Text = std::string("bell \x07");  // no XML document can hold it
    // The document is built before the file is touched, so a record that cannot be expressed in
    // XML leaves the old content in place.
    storage->Write(bad, "rec", true);
    EXPECT_EQ(Content(), "old");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("]:Write rec error, Because FormatError: "), std::string::npos);

    log.Clear();
    engine::WriteFileAtomic(DataDir() + "/plain", "a file");
    // The new data path lies below an ordinary file, so its directory cannot be created. The
    // manager already exists at this point and still follows the change, which means that it works
    // out the path on each write.
    engine::Application::SetPersistentDataPath(DataDir() + "/plain/sub");
    storage->Write(Sample(), "rec", true);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("]:Write rec error, Because IoError: Could not create"), std::string::npos)
        << Errors()[0];
    EXPECT_NE(Errors()[0].find("!\n"), std::string::npos);
}

// The first write creates the file and the second replaces it, so both ways are covered. A single
// file at the end also shows that a plain Write keeps no backup.
TEST_F(XStorageManagerTest, WriteLeavesNoTemporaryFileBehind) {
    storage->Write(Sample(), "rec", true);
    storage->Write(Sample(), "rec", true);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(DataDir())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(XStorageManagerTest, TextFilesAndBytes) {
    // CreateTextFile takes a full path, while WriteFile and ReadFile take a name inside the data
    // directory.
    storage->CreateTextFile(DataDir() + "/abs.txt", "hi", false);
    EXPECT_EQ(engine::ReadFileBytes(DataDir() + "/abs.txt", Corvane::XStorageManager::kMaxFileBytes), "hi");
    storage->WriteFile("rec", "\xEF\xBB\xBFtext", false);
    EXPECT_EQ(storage->ReadFile("rec", false), "text");  // the mark is skipped on reading
    storage->WriteFile("rec", "secret", true);
    EXPECT_EQ(storage->ReadFile("rec", true), "secret");
    // The literals are split because a hex escape takes in all hex digits that follow, and b is
    // one. The stray byte and the sequence cut off at the end each become one U+FFFD, which is EF
    // BF BD in UTF-8, and the valid letters around them survive.
    EXPECT_EQ(Corvane::XStorageManager::UTF8ByteArrayToString("a\xFF"
                                                              "b\xC3"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    EXPECT_EQ(Corvane::XStorageManager::UTF8ByteArrayToString("\xE4\xB8\xAD"), "\xE4\xB8\xAD");
    EXPECT_EQ(Corvane::XStorageManager::StringToUTF8ByteArray("x"), "x");
    // Reading raw text throws for a missing file, unlike Read, which returns nothing.
    EXPECT_THROW((void)storage->ReadFile("missing", false), engine::IoError);
}

}  // namespace
