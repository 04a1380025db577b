/*
 * Checks the progress record: one entry per level with its best stars, a hint count and the day
 * stored with it. The first tests cover the rules in memory. The later ones send the record
 * through the fixture's storage, as exact XML, as plain and encrypted files, and as damaged text.
 * An encrypted file is read with the same flag it was written with.
 */
#include "game/model/XMapData.h"

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "engine/core/Errors.h"
#include "engine/files/FileIO.h"
#include "framework/XStorageManager.h"

namespace {

class XMapDataTest : public testing_support::ModelFixture {};

TEST_F(XMapDataTest, AddCreatesOneEntryPerLevelAndKeepsTheBestStars) {
    XMapData record;
    record.Add(1, 2);
    record.Add(2, 1);
    // Level 1 goes 2, 3, then 1: the better result replaces the entry in place and the worse one
    // is dropped, so the order stays that of the first Add.
    record.Add(1, 3);
    record.Add(1, 1);
    EXPECT_EQ(record.Items(), (std::vector<XMapItem>{{1, 3}, {2, 1}}));
    EXPECT_EQ(record.LastLevelId(), 2);
    ASSERT_NE(record.GetItemByLevelId(2), nullptr);
    EXPECT_EQ(record.GetItemByLevelId(2)->Star(), 1);
    EXPECT_EQ(record.GetItemByLevelId(3), nullptr);
    try {
        record.Add(3, 0);
        FAIL() << "no error";
    } catch (const engine::AssertionError& e) { EXPECT_STREQ(e.what(), "star must larger 0"); }
    // The refused call made no entry for level 3 before it failed.
    EXPECT_EQ(record.LastLevelId(), 2);
}

TEST_F(XMapDataTest, ItemsAreCopiesBothWays) {
    XMapData record;
    std::vector<XMapItem> items{{1, 3}};
    record.SetItems(items);
    // Neither the caller's vector after SetItems nor the vector Items() hands out is the record's
    // own storage, so both edits are lost. Changing a stored entry goes through GetItemByLevelId.
    items[0].SetStar(1);
    record.Items()[0].SetStar(2);
    EXPECT_EQ(record.Items(), (std::vector<XMapItem>{{1, 3}}));
}

TEST_F(XMapDataTest, SavedFormIsTheStandardSerializersDocument) {
    XMapData record;
    record.Add(1, 3);
    record.Add(2, 2);
    record.SetHelpCount(4);
    record.SetHelpDate(17);
    // Compared byte for byte, with the UTF-8 byte order mark and the order of the attributes and
    // members, so a change in any of them fails here.
    EXPECT_EQ(storage->SerializeObject(record, "XMapData"),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>"
              "<XMapData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
              "<Items><XMapItem><LevelId>1</LevelId><Star>3</Star></XMapItem>"
              "<XMapItem><LevelId>2</LevelId><Star>2</Star></XMapItem></Items>"
              "<HelpCount>4</HelpCount><HelpDate>17</HelpDate></XMapData>");
    // An empty list is still written, as a self-closed element, and zero counts are not left out.
    EXPECT_EQ(storage->SerializeObject(XMapData(), "XMapData"),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>"
              "<XMapData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
              "<Items /><HelpCount>0</HelpCount><HelpDate>0</HelpDate></XMapData>");
}

TEST_F(XMapDataTest, RoundTripsEncryptedAndPlain) {
    XMapData record;
    record.Add(1, 3);
    record.Add(2, 1);
    record.SetHelpCount(2);
    record.SetHelpDate(31);
    for (bool encrypted : {true, false}) {
        // Both passes use the same name, so the plain file replaces the encrypted one.
        storage->Write(record, "map", encrypted);
        const auto back = storage->Read<XMapData>("map", encrypted);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, record);
    }
    storage->Write(XMapData(), "map", true);
    const auto empty = storage->Read<XMapData>("map", true);
    // A record without entries has to come back as a record, not as "nothing saved".
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->Items().empty());
}

TEST_F(XMapDataTest, ReadsOtherOrdersAndMissingMembers) {
    // Written past the serializer to get a form it would not produce: members in another order,
    // unknown elements, a number with blanks and a plus sign, and no HelpCount, which then reads
    // as 0.
    engine::WriteFileAtomic(storage->GetFileFullPath("map"),
                            "<XMapData><HelpDate> +9 </HelpDate><Extra>1</Extra>"
                            "<Items><XMapItem><Star>2</Star><LevelId>1</LevelId></XMapItem>"
                            "<Other/></Items></XMapData>");
    const auto record = storage->Read<XMapData>("map", false);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Items(), (std::vector<XMapItem>{{1, 2}}));
    EXPECT_EQ(record->HelpDate(), 9);
    EXPECT_EQ(record->HelpCount(), 0);
}

// A flipped bit anywhere in a real record's file either makes it unreadable or leaves the
// record it decodes to unchanged (a bit Base64 does not use): never a record with an entry
// quietly gone or a number changed.
TEST_F(XMapDataTest, EveryOneBitFlipOfARealRecordIsRefusedOrHarmless) {
    XMapData record;
    for (int level = 1; level <= 5; ++level) record.Add(level, 3);
    record.SetHelpCount(4);
    record.SetHelpDate(22);
    storage->Write(record, "map", true);
    const std::string path = storage->GetFileFullPath("map");
    const std::string original = *engine::ReadFileBytes(path, Corvane::XStorageManager::kMaxFileBytes);
    // Pins the length the loops walk: 684 characters of 8 bits give 5472 damaged copies.
    ASSERT_EQ(original.size(), 684u);
    std::vector<std::string> trusted;
    for (size_t at = 0; at < original.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = original;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            std::optional<XMapData> back;
            try {
                // An engine error leaves `back` empty, which counts as refused. An exception of
                // another type would escape and fail the test.
                back = storage->DeserializeObject<XMapData>(storage->Decrypt(flipped));
            } catch (const engine::Error&) {}
            if (back && !(*back == record)) {
                trusted.push_back("byte " + std::to_string(at) + " bit " + std::to_string(bit) + ": " +
                                  std::to_string(back->Items().size()) + " entries");
            }
        }
    }
    // front() is safe to write here because gtest evaluates the streamed message only when the
    // check fails, and then the list has an entry.
    EXPECT_TRUE(trusted.empty()) << trusted.size() << " damaged files read, first: " << trusted.front();
}

}  // namespace
