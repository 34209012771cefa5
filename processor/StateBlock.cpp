#include "StateBlock.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <limits>

namespace vantrel::state
{
    namespace
    {
        constexpr const char* tagName = "VTLState";
        constexpr const char* keyAttribute = "selectedKey";
        constexpr const char* textAttribute = "lastFreqInput";
        constexpr uint32_t magic = 0x21324356;
        constexpr int headerSize = 8;
    }

    void writeBlock (const PersistedValues& values, juce::MemoryBlock& dest)
    {
        juce::XmlElement xml (tagName);
        xml.setAttribute (keyAttribute, values.selectedKey);
        xml.setAttribute (textAttribute, values.lastFreqInput);
        juce::AudioProcessor::copyXmlToBinary (xml, dest);
    }

    bool isValidUtf8 (const char* text, size_t numBytes) noexcept
    {
        auto* bytes = reinterpret_cast<const unsigned char*> (text);
        size_t i = 0;

        while (i < numBytes)
        {
            const unsigned char lead = bytes[i];

            if (lead < 0x80)
            {
                ++i;
                continue;
            }

            int extra = 0;
            uint32_t codePoint = 0;
            uint32_t lowest = 0;

            if ((lead & 0xe0) == 0xc0)      { extra = 1; codePoint = lead & 0x1fu; lowest = 0x80; }
            else if ((lead & 0xf0) == 0xe0) { extra = 2; codePoint = lead & 0x0fu; lowest = 0x800; }
            else if ((lead & 0xf8) == 0xf0) { extra = 3; codePoint = lead & 0x07u; lowest = 0x10000; }
            else return false;

            if (numBytes - i <= (size_t) extra)
                return false;

            for (int k = 1; k <= extra; ++k)
            {
                const unsigned char next = bytes[i + (size_t) k];

                if ((next & 0xc0) != 0x80)
                    return false;

                codePoint = (codePoint << 6) | (next & 0x3fu);
            }

            if (codePoint < lowest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
                return false;

            i += (size_t) extra + 1;
        }

        return true;
    }

    namespace
    {
        // p points just after an ampersand, n bytes remain.
        bool startsCharacterReference (const char* p, size_t n) noexcept
        {
            for (const char* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
            {
                const size_t length = std::strlen (name);

                if (n >= length && juce::CharacterFunctions::compareIgnoreCaseUpTo (
                                       juce::CharPointer_ASCII (p), juce::CharPointer_ASCII (name), (int) length) == 0)
                    return true;
            }

            if (n < 3 || p[0] != '#')
                return false;

            const bool hex = p[1] == 'x' || p[1] == 'X';
            size_t i = hex ? 2 : 1;
            const size_t firstDigit = i;

            while (i < n && (hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) p[i]) >= 0
                                 : (p[i] >= '0' && p[i] <= '9')))
                ++i;

            return i > firstDigit && i < n && p[i] == ';';
        }
    }

    bool tripsXmlReaderFault (const char* text, size_t numBytes) noexcept
    {
        for (size_t i = 0; i < numBytes; ++i)
            if (text[i] == '&' && ! startsCharacterReference (text + i + 1, numBytes - i - 1))
                return true;

        // Before the first element only the declaration, other instructions,
        // comments and a doctype may appear ("<?" or "<!"); the reader copes
        // with instructions there.
        size_t i = 0;

        while (i + 1 < numBytes && ! (text[i] == '<' && text[i + 1] != '?' && text[i + 1] != '!'))
            ++i;

        for (; i + 1 < numBytes; ++i)
            if (text[i] == '<' && text[i + 1] == '?')
                return true;

        return false;
    }

    int readLeadingInt (const juce::String& text) noexcept
    {
        auto p = text.getCharPointer().findEndOfWhitespace();
        bool negative = false;

        if (*p == '-' || *p == '+')
        {
            negative = (*p == '-');
            ++p;
        }

        // Anything past this is out of the key range anyway; stop growing.
        constexpr int64_t limit = (int64_t) std::numeric_limits<int>::max() + 1;
        int64_t value = 0;

        for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
            value = std::min (limit, value * 10 + (c - '0'));

        if (negative)
            return (int) -value;

        return (int) std::min (value, (int64_t) std::numeric_limits<int>::max());
    }

    std::optional<PersistedValues> readBlock (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes < headerSize + 1)
            return std::nullopt;

        auto* bytes = static_cast<const char*> (data);

        if (juce::ByteOrder::littleEndianInt (bytes) != magic)
            return std::nullopt;

        const auto declaredLength = (int32_t) juce::ByteOrder::littleEndianInt (bytes + 4);

        if (declaredLength <= 0)
            return std::nullopt;

        const auto available = (size_t) std::min (declaredLength, sizeInBytes - headerSize);
        const char* textStart = bytes + headerSize;
        const auto* zero = static_cast<const char*> (std::memchr (textStart, 0, available));
        const auto textLength = zero != nullptr ? (size_t) (zero - textStart) : available;

        if (! isValidUtf8 (textStart, textLength) || tripsXmlReaderFault (textStart, textLength))
            return std::nullopt;

        const auto xml = juce::parseXML (juce::String::fromUTF8 (textStart, (int) textLength));

        if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (tagName))
            return std::nullopt;

        PersistedValues values;

        if (xml->hasAttribute (keyAttribute))
        {
            const int key = readLeadingInt (xml->getStringAttribute (keyAttribute));
            values.selectedKey = (key >= -1 && key <= 11) ? key : -1;
        }

        values.lastFreqInput = xml->getStringAttribute (textAttribute);
        return values;
    }
}
