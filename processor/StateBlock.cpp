/*
 * Writes the persisted values as a JUCE binary XML block and reads such a block back from any
 * bytes a host hands over. readBlock checks the header, then cuts the text at the declared length,
 * the buffer's end or the first zero byte, whichever comes first. It refuses ill-formed UTF-8,
 * passes the rest to readStateXml, and turns the attributes it returns into values. writeBlock
 * uses the same tag and attribute names, so a block it writes reads back to the same fields.
 */
#include "StateBlock.h"

#include "Keys.h"
#include "StateXmlReader.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <limits>

namespace vantrel::state
{
    namespace
    {
        // Compared with the block's first four bytes read little-endian. The next four bytes hold
        // the text length.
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

            // The lead byte sets how many continuation bytes follow and the smallest code point
            // that needs that many. Continuation bytes and leads of 0xF8 and above fail here.
            if ((lead & 0xe0) == 0xc0)      { extra = 1; codePoint = lead & 0x1fu; lowest = 0x80; }
            else if ((lead & 0xf0) == 0xe0) { extra = 2; codePoint = lead & 0x0fu; lowest = 0x800; }
            else if ((lead & 0xf8) == 0xf0) { extra = 3; codePoint = lead & 0x07u; lowest = 0x10000; }
            else return false;

            // Written as a subtraction so the index cannot overflow. A two-byte lead in the last
            // byte gives 1 <= 1 and is refused.
            if (numBytes - i <= (size_t) extra)
                return false;

            for (int k = 1; k <= extra; ++k)
            {
                const unsigned char next = bytes[i + (size_t) k];

                if ((next & 0xc0) != 0x80)
                    return false;

                codePoint = (codePoint << 6) | (next & 0x3fu);
            }

            // For example, 0xC0 0x80 decodes to 0, below 0x80, and is refused as overlong.
            if (codePoint < lowest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
                return false;

            i += (size_t) extra + 1;
        }

        return true;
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

        // Digits saturate at INT_MAX + 1, so "-2147483648" negates to INT_MIN exactly, while a
        // positive value is clamped back to INT_MAX.
        for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
            value = std::min (limit, value * 10 + (c - '0'));

        if (negative)
            return (int) -value;

        return (int) std::min (value, (int64_t) std::numeric_limits<int>::max());
    }

    std::optional<PersistedValues> readBlock (const void* data, int sizeInBytes)
    {
        // A block needs its header and at least one byte of text.
        if (data == nullptr || sizeInBytes < headerSize + 1)
            return std::nullopt;

        auto* bytes = static_cast<const char*> (data);

        if (juce::ByteOrder::littleEndianInt (bytes) != magic)
            return std::nullopt;

        const auto declaredLength = (int32_t) juce::ByteOrder::littleEndianInt (bytes + 4);

        // Lengths of zero, and lengths with the top bit set, are refused.
        if (declaredLength <= 0)
            return std::nullopt;

        // The declared length is cut to the bytes actually present: 100 declared with 20 bytes
        // gives 12.
        const auto available = (size_t) std::min (declaredLength, sizeInBytes - headerSize);
        const char* textStart = bytes + headerSize;
        const auto* zero = static_cast<const char*> (std::memchr (textStart, 0, available));
        const auto textLength = zero != nullptr ? (size_t) (zero - textStart) : available;

        if (! isValidUtf8 (textStart, textLength))
            return std::nullopt;

        const auto attributes = readStateXml (textStart, textLength);

        if (! attributes)
            return std::nullopt;

        PersistedValues values;

        // Without the attribute the key stays -1. "12" maps to -1, and text with no digits reads
        // as 0, so as key 0.
        if (attributes->selectedKey)
            values.selectedKey = keyOrNone (readLeadingInt (*attributes->selectedKey));

        values.lastFreqInput = attributes->lastFreqInput.value_or (juce::String());
        return values;
    }
}
