// The state text reader against JUCE's own XML reader, which the plug-in used
// before: every complete element reads the same, down to the bytes of the
// unescaped values; what that reader completed silently is refused.
#include "StateXmlReader.h"

#include <gtest/gtest.h>

namespace
{
    using vantrel::state::readStateXml;

    // Holds what JUCE's reader found, so both readers can be compared field by field through
    // bytesOf.
    struct JuceResult
    {
        // An empty optional means the attribute was absent, while an engaged one holding an empty
        // string means it was present with an empty value. The two cases stay distinct.
        std::optional<juce::String> selectedKey, lastFreqInput;
    };

    std::optional<JuceResult> readWithJuce (const std::string& text)
    {
        // The bytes are decoded as UTF-8 before parsing, so the reference reader sees the same
        // characters that readStateXml receives as raw bytes.
        const auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));

        // A parse failure, or a root tag that differs in more than letter case, gives no result.
        // The case-insensitive match is why the lowercase "vtlstate" row is expected to read.
        if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("VTLState"))
            return std::nullopt;

        JuceResult result;
        // hasAttribute is checked first because getStringAttribute returns an empty string for an
        // absent attribute. Without the check, missing and empty would look the same.
        if (xml->hasAttribute ("selectedKey"))
            result.selectedKey = xml->getStringAttribute ("selectedKey");
        if (xml->hasAttribute ("lastFreqInput"))
            result.lastFreqInput = xml->getStringAttribute ("lastFreqInput");
        return result;
    }

    // Renders a value as its exact UTF-8 bytes in quotes, or "(none)" when it is absent. The
    // comparison is then byte for byte, and a failure shows which side lacked the attribute.
    std::string bytesOf (const std::optional<juce::String>& value)
    {
        return value ? "\"" + std::string (value->toRawUTF8(), value->getNumBytesAsUTF8()) + "\"" : "(none)";
    }

    // Prepended to some texts. The trailing space puts whitespace between the declaration and the
    // root element.
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
}

TEST (StateXmlReader, CompleteElementsReadAsJuceReadsThem)
{
    // Each text probes one edge: quoting, whitespace and comments inside the tag, repeated or odd
    // attribute names, entity and numeric references including out-of-range ones, content after
    // the root, non-ASCII bytes, and inputs with no element at all.
    const std::string texts[] = {
        header + "<VTLState selectedKey=\"9\" lastFreqInput=\"2.5k &amp; &lt;&quot;&#233;&quot;&gt;\"/>",
        header + "<VTLState selectedKey=\"-1\" lastFreqInput=\"\"/>",
        "<vtlstate selectedKey='3' lastFreqInput='a\"b'/>",
        "<VTLState selectedKey = \"3\"\tlastFreqInput\n=\r\n'x' />",
        "<VTLState selectedKey=\"3\"lastFreqInput=\"x\"/>",
        "< VTLState selectedKey=\"3\"/>",
        "<VTLState <!-- c --> selectedKey<!--d-->=<!--e-->\"3\"/>",
        "<VTLState selectedKey=\"3\" selectedKey=\"5\" lastFreqInput=\"first\" lastFreqInput=\"second\"/>",
        "<VTLState SelectedKey=\"3\" other=\"1\" x:y-z.w_v=\"2\" 1=\"\"/>",
        "<VTLState/>",
        header + "<!-- c --> <?other x?> <!DOCTYPE VTLState [<!ENTITY e \"<b>\"> <!-- > -->]> <!-- d --> <VTLState selectedKey=\"4\"/>",
        "<VTLState selectedKey=\"3\">text &amp; <!-- <c/> --> <![CDATA[<a><a>]]> more &#10;</VTLState>",
        "<VTLState selectedKey=\"3\"></VTLState >",
        "<VTLState selectedKey=\"1\"/>#xBEEF <b><c><d>",
        "<VTLState lastFreqInput=\"&AMP;&Lt;&gT;&QUOT;&aPoS;\"/>",
        "<VTLState lastFreqInput=\"raw < > ' \t\n\r\n end\"/>",
        "<VTLState lastFreqInput=\"&#0;&#0065;&#x1F3B5;&#X1f3b5;&#55296;&#x110000;&#xFFFFFFFF;&#4294967296;&#4294967361;\"/>",
        "<VTLState lastFreqInput=\"&#1234567890123456;|&#x123456789AB;|&#x000000041;\"/>",
        "<VTLState lastFreqInput=\"\xc3\xa9\xe2\x99\xaf\xf0\x9f\x8e\xb5\"/>",
        "<VTLState \xc3\xa9=\"1\" selectedKey=\"2\"/>",
        "\xe3\x80\x80<VTLState selectedKey=\"2\"/>",
        "\xef\xbb\xbf<VTLState selectedKey=\"2\"/>",
        "<VTLState\xc3\xa9 selectedKey=\"2\"/>",
        "<VTLStat selectedKey=\"2\"/>",
        "<Other selectedKey=\"2\"/>",
        "<!DOCTYPE a><!DOCTYPE b><VTLState selectedKey=\"2\"/>",
        " \n ",
        "",
    };

    for (const auto& text : texts)
    {
        const auto expected = readWithJuce (text);
        const auto actual = readStateXml (text.data(), text.size());

        // ASSERT ends the test at the first disagreement on whether a result exists, so the
        // dereferences below never touch an empty optional.
        ASSERT_EQ (actual.has_value(), expected.has_value()) << text;

        if (expected)
        {
            // Both attributes are compared even when absent, since "(none)" must then match
            // "(none)".
            EXPECT_EQ (bytesOf (actual->selectedKey), bytesOf (expected->selectedKey)) << text;
            EXPECT_EQ (bytesOf (actual->lastFreqInput), bytesOf (expected->lastFreqInput)) << text;
        }
    }
}

TEST (StateXmlReader, RefusesWhatJuceCompletedSilently)
{
    // Each row pairs a failure message with a malformed text that JUCE still parses into an
    // element.
    const std::pair<const char*, std::string> rows[] = {
        { "text ends in the start tag", header + "<VTLState selectedKey=\"9\"" },
        { "text ends after an opening quote", header + "<VTLState selectedKey=\"9\" lastFreqInput=\"" },
        { "text ends after '='", "<VTLState selectedKey=" },
        { "unquoted value", "<VTLState selectedKey=9 lastFreqInput=\"x\"/>" },
        { "comment in the start tag not closed", "<VTLState selectedKey=\"9\" <!-- />" },
        { "comment after a name not closed", "<VTLState selectedKey=\"9\" lastFreqInput<!--=\"\"/>" },
        { "element inside", "<VTLState selectedKey=\"9\"><c/></VTLState>" },
        { "markup read as an element", "<VTLState selectedKey=\"9\">< c/></VTLState>" },
        { "end tag of another element", "<VTLState selectedKey=\"9\"></Other>" },
        { "end tag not closed", "<VTLState selectedKey=\"9\"></VTLState" },
    };

    for (const auto& [name, text] : rows)
    {
        // Guards the premise of the row. If JUCE stops accepting a row, the row no longer shows a
        // difference between the readers, and the message says so.
        EXPECT_TRUE (readWithJuce (text).has_value()) << name << ": JUCE's reader no longer accepts it";
        // text.size() is passed so the reader sees exactly the row's bytes and nothing past them.
        EXPECT_FALSE (readStateXml (text.data(), text.size()).has_value()) << name;
    }
}
