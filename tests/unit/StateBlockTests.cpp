/*
 * These tests cover the processor's saved-state block: an 8-byte header of four marker bytes and a
 * 32-bit little-endian text length, then the XML text, then one zero byte. They check the exact
 * bytes written, XML escaping of the frequency text, and round trips of awkward text for every
 * key. A table of unusual or malformed blocks shows which are read, with -1 or empty text filling
 * missing or bad values, and which are ignored whole. An ignored block leaves the previous key and
 * text in place. Every test builds fresh processors, so no state leaks between cases.
 */
#include "VantrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using vantrel::state::PersistedValues;

namespace
{
    std::string textOf (const juce::MemoryBlock& block)
    {
        // Skips the 8 header bytes and drops the trailing zero byte, which is why 9 is subtracted.
        // A 93-byte block gives 84 text bytes.
        return std::string (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9);
    }

    std::vector<char> blockWithText (const std::string& xml, int lengthAdjust = 0)
    {
        std::vector<char> bytes = { 'V', 'C', '2', '!' };
        // lengthAdjust lets a case write a length field that disagrees with the text. +1 counts
        // the terminator, a large value points past the data, and -size makes it zero.
        const auto length = (uint32_t) ((int) xml.size() + lengthAdjust);
        // Low byte first, matching the little-endian read in the first test.
        for (int i = 0; i < 4; ++i)
            bytes.push_back ((char) ((length >> (8 * i)) & 0xff));
        bytes.insert (bytes.end(), xml.begin(), xml.end());
        // The terminator follows the text but is not counted in the length unless lengthAdjust
        // adds it.
        bytes.push_back (0);
        return bytes;
    }

    // The writer puts this declaration, with its trailing space, before the element. Blocks built
    // with it match getStateInformation's output.
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
}

TEST (StateBlock, WritesTheExampleBlocksByteForByte)
{
    struct Row { int key; const char* text; const char* xml; size_t size; };
    const Row rows[] = {
        { -1, "", "<VTLState selectedKey=\"-1\" lastFreqInput=\"\"/>", 93 },
        { 0, "315", "<VTLState selectedKey=\"0\" lastFreqInput=\"315\"/>", 95 },
        { 9, "2.5k", "<VTLState selectedKey=\"9\" lastFreqInput=\"2.5k\"/>", 96 },
    };

    for (const auto& row : rows)
    {
        VantrelAudioProcessor processor;
        processor.setSelectedKey (row.key);
        processor.setLastFreqInput (row.text);

        juce::MemoryBlock block;
        // Prefilled junk shows that the writer replaces the block's contents instead of appending
        // to them.
        block.append ("junk that must be replaced", 26);
        processor.getStateInformation (block);

        // The 39-byte declaration plus the 45-byte element for key -1 is 84 text bytes, plus 8
        // header bytes and 1 terminator, giving 93.
        EXPECT_EQ (block.getSize(), row.size) << row.xml;
        EXPECT_EQ (textOf (block), header + row.xml);
        EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);
        // The length field counts text bytes only, without the terminator.
        EXPECT_EQ (juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 4), row.size - 9);
    }

    VantrelAudioProcessor fresh;
    juce::MemoryBlock block;
    fresh.getStateInformation (block);
    // The first eight bytes of a fresh processor's block are fixed: the marker followed by the
    // length field.
    const unsigned char expectedStart[] = { 0x56, 0x43, 0x32, 0x21, 0x54, 0, 0, 0 };
    EXPECT_EQ (std::memcmp (block.getData(), expectedStart, 8), 0);
}

TEST (StateBlock, EscapesTextAsXmlAttributes)
{
    VantrelAudioProcessor processor;
    // Mixes XML special characters, a caret, a backtick, newline, carriage return and a non-ASCII
    // letter.
    processor.setLastFreqInput (juce::CharPointer_UTF8 ("a&\"<>'^`\n\r\xc3\xa9"));
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    // & " < > become named entities and the apostrophe stays bare. Caret, backtick, both line
    // breaks and the non-ASCII letter become numeric character references.
    EXPECT_NE (textOf (block).find ("lastFreqInput=\"a&amp;&quot;&lt;&gt;'&#94;&#96;&#10;&#13;&#233;\""), std::string::npos)
        << textOf (block);
}

TEST (StateBlock, RoundTripsHostileText)
{
    // A long text, repeated 5000 times, full of characters that must be escaped.
    juce::String longText;
    for (int i = 0; i < 5000; ++i)
        longText << "2.5k & <\"" << i << "\">\n";

    // Covers empty text, quotes, ampersands, markup-like text, mixed line endings, tabs and edge
    // spaces, and UTF-8 up to four bytes per character. It also has a CDATA terminator and text
    // that already looks like a reference, so escaping must not be undone twice on reading.
    const juce::String texts[] = {
        "", "315", "\"quoted\"", "a & b", "<tag attr='x'/>", "line\nbreak\r\nend", "\t tab ",
        juce::CharPointer_UTF8 ("caf\xc3\xa9 \xe2\x99\xaf 440 \xf0\x9f\x8e\xb5"), "]]>", "&#10;", longText,
    };

    // Every valid key plus -1, each paired with every text.
    for (int key = -1; key < 12; ++key)
        for (const auto& text : texts)
        {
            VantrelAudioProcessor source;
            source.setSelectedKey (key);
            source.setLastFreqInput (text);
            juce::MemoryBlock block;
            source.getStateInformation (block);

            VantrelAudioProcessor restored;
            restored.setStateInformation (block.getData(), (int) block.getSize());
            EXPECT_EQ (restored.getSelectedKey(), key);
            EXPECT_EQ (restored.getLastFreqInput(), text);
        }
}

TEST (StateBlock, ReadsOrIgnoresBlocksAsTheFailureTableSays)
{
    // Values preloaded before each row. Rows that expect nullopt must leave exactly these.
    const PersistedValues good { 4, "kept" };

    struct Row { const char* name; std::vector<char> bytes; std::optional<PersistedValues> expected; };
    std::vector<Row> rows;

    const auto xml = header + "<VTLState selectedKey=\"7\" lastFreqInput=\"880\"/>";
    rows.push_back ({ "exact block", blockWithText (xml), PersistedValues { 7, "880" } });
    // A length one past the text, or far past the end of the data, still reads the same values.
    rows.push_back ({ "length counts the terminator", blockWithText (xml, 1), PersistedValues { 7, "880" } });
    rows.push_back ({ "length beyond the bytes", blockWithText (xml, 1000), PersistedValues { 7, "880" } });
    // The tag name matches without regard to case, but attribute names do not. SelectedKey is not
    // seen, so the key becomes -1 while the text still reads.
    rows.push_back ({ "lower-case tag", blockWithText ("<vtlstate selectedKey=\"3\" lastFreqInput=\"x\"/>"), PersistedValues { 3, "x" } });
    rows.push_back ({ "attribute name case", blockWithText ("<VTLState SelectedKey=\"3\" lastFreqInput=\"x\"/>"), PersistedValues { -1, "x" } });
    // Missing attributes give -1 and empty text, not the preloaded values: an accepted block
    // replaces the whole state.
    rows.push_back ({ "no attributes", blockWithText ("<VTLState/>"), PersistedValues { -1, "" } });
    // Keys out of 0 to 11 become -1, as the setter does.
    rows.push_back ({ "key 12", blockWithText ("<VTLState selectedKey=\"12\" lastFreqInput=\"a\"/>"), PersistedValues { -1, "a" } });
    rows.push_back ({ "key -2", blockWithText ("<VTLState selectedKey=\"-2\" lastFreqInput=\"a\"/>"), PersistedValues { -1, "a" } });
    rows.push_back ({ "key without text", blockWithText ("<VTLState selectedKey=\"5\"/>"), PersistedValues { 5, "" } });
    // Non-numeric text reads as 0, a valid key. A leading space, a plus sign and a fraction all
    // read as their integer part, 7.
    rows.push_back ({ "key abc", blockWithText ("<VTLState selectedKey=\"abc\"/>"), PersistedValues { 0, "" } });
    rows.push_back ({ "key ' 7'", blockWithText ("<VTLState selectedKey=\" 7\"/>"), PersistedValues { 7, "" } });
    rows.push_back ({ "key +7", blockWithText ("<VTLState selectedKey=\"+7\"/>"), PersistedValues { 7, "" } });
    rows.push_back ({ "key 7.9", blockWithText ("<VTLState selectedKey=\"7.9\"/>"), PersistedValues { 7, "" } });
    // Values too big for an int become -1 rather than wrapping. 4294967297 would wrap to 1 if cut
    // to 32 bits.
    rows.push_back ({ "key overflowing", blockWithText ("<VTLState selectedKey=\"99999999999999999999999\"/>"), PersistedValues { -1, "" } });
    rows.push_back ({ "key -overflowing", blockWithText ("<VTLState selectedKey=\"-99999999999999999999999\"/>"), PersistedValues { -1, "" } });
    rows.push_back ({ "key 4294967297", blockWithText ("<VTLState selectedKey=\"4294967297\"/>"), PersistedValues { -1, "" } });
    // Unknown attributes and an explicit closing tag are accepted.
    rows.push_back ({ "other attributes ignored", blockWithText ("<VTLState selectedKey=\"2\" other=\"1\"></VTLState>"), PersistedValues { 2, "" } });

    // From here on every row must be ignored whole.
    rows.push_back ({ "empty", {}, std::nullopt });
    // A header that promises no text.
    rows.push_back ({ "eight bytes", { 'V', 'C', '2', '!', 0, 0, 0, 0 }, std::nullopt });
    auto badMagic = blockWithText (xml);
    badMagic[3] = '?';
    rows.push_back ({ "bad magic", badMagic, std::nullopt });
    rows.push_back ({ "zero length", blockWithText (xml, -(int) xml.size()), std::nullopt });
    auto topBit = blockWithText (xml);
    // Byte 7 is the high byte of the length. Setting its top bit gives a length that is negative
    // as a signed 32-bit value.
    topBit[7] = (char) 0x80;
    rows.push_back ({ "length with top bit", topBit, std::nullopt });
    // A zero as the first text byte means empty text.
    rows.push_back ({ "zero first text byte", blockWithText (std::string (1, '\0') + xml), std::nullopt });
    rows.push_back ({ "not xml", blockWithText ("hello"), std::nullopt });
    rows.push_back ({ "other tag", blockWithText ("<PluginState selectedKey=\"1\"/>"), std::nullopt });
    // Invalid UTF-8 anywhere rejects the block, whether in the declaration, cut off at the end,
    // overlong or encoding a UTF-16 surrogate.
    rows.push_back ({ "malformed UTF-8 in header", blockWithText ("<?xml version=\"1.0\" \xff\xff\xff encoding=\"UTF-8\"?> <VTLState selectedKey=\"1\"/>"), std::nullopt });
    rows.push_back ({ "truncated UTF-8 at the end", blockWithText ("<VTLState selectedKey=\"1\" lastFreqInput=\"\xe2\x99"), std::nullopt });
    rows.push_back ({ "overlong UTF-8", blockWithText ("<VTLState selectedKey=\"1\" lastFreqInput=\"\xc0\xaf\"/>"), std::nullopt });
    rows.push_back ({ "UTF-16 surrogate", blockWithText ("<VTLState selectedKey=\"1\" lastFreqInput=\"\xed\xa0\x80\"/>"), std::nullopt });
    // A child element rejects the block, though extra attributes do not.
    rows.push_back ({ "child element", blockWithText ("<VTLState selectedKey=\"2\"><c/></VTLState>"), std::nullopt });

    for (const auto& row : rows)
    {
        VantrelAudioProcessor processor;
        processor.setSelectedKey (good.selectedKey);
        processor.setLastFreqInput (good.lastFreqInput);

        processor.setStateInformation (row.bytes.data(), (int) row.bytes.size());

        // nullopt means the block was ignored, so the preloaded values must remain.
        const auto expected = row.expected.value_or (good);
        EXPECT_EQ (processor.getSelectedKey(), expected.selectedKey) << row.name;
        EXPECT_EQ (processor.getLastFreqInput(), expected.lastFreqInput) << row.name;
    }
}

TEST (StateBlock, NegativeSizeAndNullDataAreIgnored)
{
    VantrelAudioProcessor processor;
    processor.setSelectedKey (3);
    const auto bytes = blockWithText (header + "<VTLState selectedKey=\"7\"/>");
    // A negative size, and a null pointer with a positive size, are both ignored.
    processor.setStateInformation (bytes.data(), -5);
    processor.setStateInformation (nullptr, 100);
    EXPECT_EQ (processor.getSelectedKey(), 3);
}

TEST (StateBlock, BadBlockAfterGoodOneKeepsTheGoodValues)
{
    VantrelAudioProcessor processor;
    const auto goodBlock = blockWithText (header + "<VTLState selectedKey=\"9\" lastFreqInput=\"2.5k\"/>");
    processor.setStateInformation (goodBlock.data(), (int) goodBlock.size());

    // Invalid UTF-8 in the text rejects this block. The following call passes only the 8 header
    // bytes of the good block, which is also ignored.
    const auto badBlock = blockWithText ("<VTLState selectedKey=\"1\" lastFreqInput=\"\xff\"/>");
    processor.setStateInformation (badBlock.data(), (int) badBlock.size());
    processor.setStateInformation (goodBlock.data(), 8);

    EXPECT_EQ (processor.getSelectedKey(), 9);
    EXPECT_EQ (processor.getLastFreqInput(), "2.5k");
}

// A block cut anywhere, whether its bytes end early or its length field says
// less than the text, is incomplete XML and changes nothing.
TEST (StateBlock, CutBlocksLeaveTheStateAsItWas)
{
    VantrelAudioProcessor source;
    source.setSelectedKey (9);
    source.setLastFreqInput (juce::CharPointer_UTF8 ("2.5k & <\"\xc3\xa9\">"));
    juce::MemoryBlock written;
    source.getStateInformation (written);
    const auto* bytes = static_cast<const char*> (written.getData());
    // Text bytes between the header and the terminator.
    const auto textLength = written.getSize() - 9;

    VantrelAudioProcessor processor;

    // Every cut from one byte up to one short of the full text.
    for (size_t cut = 1; cut < textLength; ++cut)
    {
        // Two ways to cut. The first keeps the original length but drops bytes, so the length now
        // runs past the data. The second keeps every byte but shrinks the length field to the cut.
        const std::vector<char> bytesEndEarly (bytes, bytes + 8 + cut);
        std::vector<char> lengthSaysLess (bytes, bytes + written.getSize());
        for (int i = 0; i < 4; ++i)
            lengthSaysLess[4 + (size_t) i] = (char) ((cut >> (8 * i)) & 0xff);

        for (const auto& block : { bytesEndEarly, lengthSaysLess })
        {
            // Reset before each block so that a block wrongly accepted would show up.
            processor.setSelectedKey (4);
            processor.setLastFreqInput ("kept");
            processor.setStateInformation (block.data(), (int) block.size());

            EXPECT_EQ (processor.getSelectedKey(), 4) << "cut after " << std::string (bytes + 8, cut);
            EXPECT_EQ (processor.getLastFreqInput().toStdString(), "kept") << "cut after " << std::string (bytes + 8, cut);
        }
    }

    // The uncut block is accepted, so the cuts were rejected for being cut and not for their
    // content.
    processor.setStateInformation (written.getData(), (int) written.getSize());
    EXPECT_EQ (processor.getPersistedValues(), source.getPersistedValues());
}
