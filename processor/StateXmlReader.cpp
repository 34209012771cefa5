#include "StateXmlReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace vantrel::state
{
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

        // Blocks refused from the first release on, wherever in the text the
        // construct stands (they tripped JUCE's reader, which is no longer
        // used, and the plug-in never writes them):
        //  - an ampersand that starts no predefined entity and no numeric
        //    reference closed by ';';
        //  - "<?" after the first '<' that opens neither an instruction nor a
        //    declaration ("<!").
        bool hasRefusedConstruct (const char* text, size_t numBytes) noexcept
        {
            for (size_t i = 0; i < numBytes; ++i)
                if (text[i] == '&' && ! startsCharacterReference (text + i + 1, numBytes - i - 1))
                    return true;

            size_t i = 0;

            while (i + 1 < numBytes && ! (text[i] == '<' && text[i + 1] != '?' && text[i + 1] != '!'))
                ++i;

            for (; i + 1 < numBytes; ++i)
                if (text[i] == '<' && text[i + 1] == '?')
                    return true;

            return false;
        }

        // Name characters as JUCE's reader has them: ASCII letters and digits,
        // '_', '-', ':', '.', and from U+00A0 on whatever the C library calls a
        // letter or digit.
        bool isNameCharacter (juce::juce_wchar c) noexcept
        {
            if (c < 0x80)
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                       || c == '_' || c == '-' || c == ':' || c == '.';

            return c >= 0xa0 && juce::CharacterFunctions::isLetterOrDigit (c);
        }

        // As juce::String appends one character: nothing for 0, otherwise the
        // UTF-8 form JUCE writes, even for values beyond Unicode.
        void appendCharacter (std::string& out, juce::juce_wchar c)
        {
            if (c == 0)
                return;

            char buffer[8];
            juce::CharPointer_UTF8 writer (buffer);
            writer.write (c);
            out.append (buffer, writer.getAddress());
        }

        // One forward pass over the text. Every construct is read the way
        // JUCE's XmlDocument reads it, except that anything it would have
        // completed silently at the end of the text is refused here.
        class Reader
        {
        public:
            Reader (const char* text, size_t numBytes) noexcept : p (text), end (text + numBytes) {}

            std::optional<StateAttributes> readDocument()
            {
                if (! skipSpace())
                    return {};

                if (startsWith ("<!DOCTYPE") && ! (skipDoctype() && skipSpace()))
                    return {};

                return readRootElement();
            }

        private:
            const char* p;
            const char* const end;

            bool startsWith (std::string_view s) const noexcept
            {
                return (size_t) (end - p) >= s.size() && std::memcmp (p, s.data(), s.size()) == 0;
            }

            // The character at p and its length in bytes (0 at the end).
            juce::juce_wchar peek (int& length) const noexcept
            {
                if (p == end)
                {
                    length = 0;
                    return 0;
                }

                const auto lead = (unsigned char) *p;

                if (lead < 0x80)
                {
                    length = 1;
                    return lead;
                }

                const int extra = lead >= 0xf0 ? 3 : (lead >= 0xe0 ? 2 : 1);
                length = (int) std::min ((size_t) extra + 1, (size_t) (end - p));
                auto c = (juce::juce_wchar) (lead & (0x3f >> extra));

                for (int i = 1; i < length; ++i)
                    c = (c << 6) | ((unsigned char) p[i] & 0x3f);

                return c;
            }

            // What JUCE counts as white space: the C library's, so beyond
            // ASCII it depends on the locale, as it did there.
            void skipWhitespace() noexcept
            {
                for (int length = 0; juce::CharacterFunctions::isWhitespace (peek (length)); p += length) {}
            }

            // Moves past the first `token` that starts at least `from` bytes on.
            bool skipPast (std::string_view token, size_t from) noexcept
            {
                const std::string_view rest (p + from, (size_t) (end - p) - from);
                const auto found = rest.find (token);

                if (found == std::string_view::npos)
                    return false;

                p += from + found + token.size();
                return true;
            }

            // White space, comments and processing instructions, which JUCE's
            // reader skips between tags and inside them alike. False when a
            // comment or instruction is not closed.
            bool skipSpace() noexcept
            {
                for (;;)
                {
                    skipWhitespace();

                    if (startsWith ("<!--"))
                    {
                        if (! skipPast ("-->", 4))
                            return false;
                    }
                    else if (startsWith ("<?"))
                    {
                        if (! skipPast ("?>", 2))
                            return false;
                    }
                    else
                    {
                        return true;
                    }
                }
            }

            // Counts angle brackets to the doctype's end, as JUCE's reader does.
            bool skipDoctype() noexcept
            {
                p += 9;

                for (int depth = 1; depth > 0; ++p)
                {
                    if (p == end)
                        return false;

                    if (*p == '<')
                        ++depth;
                    else if (*p == '>')
                        --depth;
                }

                return true;
            }

            std::string_view readName() noexcept
            {
                const char* start = p;

                for (int length = 0; isNameCharacter (peek (length)); p += length) {}

                return { start, (size_t) (p - start) };
            }

            std::optional<StateAttributes> readRootElement()
            {
                if (p == end || *p != '<')
                    return {};

                ++p;
                auto name = readName();

                if (name.empty())
                {
                    // JUCE's reader allows space between '<' and the name.
                    if (! skipSpace())
                        return {};

                    name = readName();

                    if (name.empty())
                        return {};
                }

                if (! juce::String (juce::CharPointer_UTF8 (name.data()), juce::CharPointer_UTF8 (name.data() + name.size()))
                          .equalsIgnoreCase (tagName))
                    return {};

                StateAttributes attributes;

                for (;;)
                {
                    if (! skipSpace() || p == end)
                        return {};

                    if (startsWith ("/>"))
                        return attributes;

                    if (*p == '>')
                    {
                        ++p;

                        if (! readContentAndEndTag (name))
                            return {};

                        return attributes;
                    }

                    const auto attribute = readName();

                    if (attribute.empty() || ! skipSpace() || ! startsWith ("="))
                        return {};

                    ++p;

                    // JUCE's reader ended the element silently at an unquoted value.
                    if (! skipSpace() || ! (startsWith ("\"") || startsWith ("'")))
                        return {};

                    auto* value = attribute == keyAttribute    ? &attributes.selectedKey
                                : attribute == textAttribute ? &attributes.lastFreqInput
                                                               : nullptr;

                    // Of two attributes with one name, the first counts.
                    if (value != nullptr && value->has_value())
                        value = nullptr;

                    if (! readQuotedValue (value))
                        return {};
                }
            }

            bool readQuotedValue (std::optional<juce::String>* value)
            {
                const char quote = *p++;
                std::string bytes;
                auto* out = value != nullptr ? &bytes : nullptr;

                for (;;)
                {
                    if (p == end)
                        return false;

                    if (*p == quote)
                    {
                        ++p;
                        break;
                    }

                    if (*p == '&')
                    {
                        if (! readReference (out))
                            return false;

                        continue;
                    }

                    const char* start = p;

                    while (p != end && *p != quote && *p != '&')
                        ++p;

                    if (out != nullptr)
                        out->append (start, p);
                }

                // One copy into the string: appending piece by piece would
                // scan the string for its end each time.
                if (value != nullptr)
                    *value = juce::String (juce::CharPointer_UTF8 (bytes.data()),
                                           juce::CharPointer_UTF8 (bytes.data() + bytes.size()));

                return true;
            }

            // p is at an ampersand.
            bool readReference (std::string* out)
            {
                ++p;

                static constexpr std::pair<std::string_view, char> named[] = {
                    { "amp;", '&' }, { "quot;", '"' }, { "apos;", '\'' }, { "lt;", '<' }, { "gt;", '>' },
                };

                for (auto [name, character] : named)
                {
                    if ((size_t) (end - p) >= name.size()
                        && juce::CharacterFunctions::compareIgnoreCaseUpTo (juce::CharPointer_ASCII (p),
                                                                            juce::CharPointer_ASCII (name.data()),
                                                                            (int) name.size()) == 0)
                    {
                        p += name.size();

                        if (out != nullptr)
                            out->push_back (character);

                        return true;
                    }
                }

                if (! startsWith ("#"))
                    return false;

                ++p;
                const bool hex = startsWith ("x") || startsWith ("X");

                if (hex)
                    ++p;

                const auto digitValue = [hex] (char c)
                {
                    if (hex)
                        return juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) c);

                    return (c >= '0' && c <= '9') ? c - '0' : -1;
                };

                const char* digits = p;

                while (p != end && digitValue (*p) >= 0)
                    ++p;

                const auto numDigits = (size_t) (p - digits);

                if (numDigits == 0 || ! startsWith (";"))
                    return false;

                // JUCE's reader takes at most 8 hex or 12 decimal digits, steps
                // over one more and reads whatever follows as text.
                const size_t used = std::min (numDigits, hex ? (size_t) 8 : (size_t) 12);
                int64_t code = 0;

                for (size_t i = 0; i < used; ++i)
                    code = hex ? ((code << 4) | digitValue (digits[i])) : (code * 10 + digitValue (digits[i]));

                p = numDigits > used ? digits + used + 1 : p + 1;

                if (out != nullptr)
                    appendCharacter (*out, (juce::juce_wchar) code);

                return true;
            }

            // After the root's start tag: text, references, comments and CDATA
            // sections, then an end tag naming the root.
            bool readContentAndEndTag (std::string_view name) noexcept
            {
                for (;;)
                {
                    if (! skipSpace() || p == end)
                        return false;

                    if (*p != '<')
                    {
                        const auto* next = static_cast<const char*> (std::memchr (p, '<', (size_t) (end - p)));

                        if (next == nullptr)
                            return false;

                        p = next;
                        continue;
                    }

                    if (startsWith ("</"))
                    {
                        p += 2;

                        if (! startsWith (name))
                            return false;

                        p += name.size();
                        skipWhitespace();
                        return startsWith (">");
                    }

                    if (startsWith ("<![CDATA["))
                    {
                        if (! skipPast ("]]>", 9))
                            return false;

                        continue;
                    }

                    // An element, or markup JUCE's reader would have read as one.
                    return false;
                }
            }
        };
    }

    std::optional<StateAttributes> readStateXml (const char* text, size_t numBytes)
    {
        if (text == nullptr || numBytes == 0 || hasRefusedConstruct (text, numBytes))
            return std::nullopt;

        return Reader (text, numBytes).readDocument();
    }
}
