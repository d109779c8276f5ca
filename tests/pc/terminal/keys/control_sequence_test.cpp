// The one parser of control-sequence parameters: what each family of sequences reads from it.
#include "pc/terminal/keys/control_sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using control_sequence::parameters;

bool parse(const std::string& bytes, parameters* p) {
    return control_sequence::parse(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   bytes.size(), p);
}

// The parse written back in the canonical form: the marker, the parameters with their
// sub-parameters (an empty one as nothing, numbers without leading zeros), the intermediates in
// brackets.
std::string canonical(const parameters& p) {
    std::string text;
    if (p.marker != 0) text += static_cast<char>(p.marker);
    for (std::size_t i = 0; i < p.count && i < control_sequence::max_parameters; ++i) {
        if (i > 0) text += ';';
        const control_sequence::parameter& one = p.list[i];
        for (std::size_t part = 0; part < one.parts && part < control_sequence::max_parts; ++part) {
            if (part > 0) text += ':';
            if (one.given[part]) text += std::to_string(one.value[part]);
        }
    }
    if (p.intermediate_count > 0) {
        text += '[';
        text.append(reinterpret_cast<const char*>(p.intermediates), p.intermediate_count);
        text += ']';
    }
    return text;
}

TEST(ControlSequenceParameters, ReadAsEveryFamilyNeedsThem) {
    const struct {
        const char* bytes;
        const char* read;  // canonical(); nullptr: not in the order a sequence has
        std::size_t count;
        bool plain;
    } cases[] = {
        {"", "", 0, true},
        {"15", "15", 1, true},
        {"1;5", "1;5", 2, true},    // a key with xterm's modifier
        {"007;0", "7;0", 2, true},  // leading zeros; a 0 is given, not empty
        {";5", ";5", 2, true},      // an empty parameter is no number
        {"5;", "5;", 2, true},
        {";;", ";;", 3, true},
        {"97:65:97;2:3;97", "97:65:97;2:3;97", 3, false},  // kitty: key, shifted, base; event
        {"97::98", "97::98", 1, false},                    // an alternate left out
        {":3", ":3", 1, false},
        {"?1036;2$", "?1036;2[$]", 2, false},  // DECRQM's answer
        {"?62;", "?62;", 2, false},            // kitty's device attributes, an empty one last
        {"?", "?", 0, false},                  // a marker and nothing else
        {">1;2", ">1;2", 2, false},
        {"<0;10;20", "<0;10;20", 3, false},  // the shape of an SGR mouse report
        {"4 ", "4[ ]", 1, false},            // DECSCUSR's space
        {"$", "[$]", 0, false},
        {"1 $", "1[ $]", 1, false},
        {"99999999", "1114112", 1, true},  // held at the limit, never wrapping
        {"1114111", "1114111", 1, true},   // the last code point is still itself
        {"1?2", nullptr, 0, false},        // a marker after a parameter
        {"??1", nullptr, 0, false},
        {"1$2", nullptr, 0, false},  // a parameter after an intermediate
        {"1;2$;", nullptr, 0, false},
        {"1 ?", nullptr, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        parameters p;
        const bool ok = parse(c.bytes, &p);
        EXPECT_EQ(ok, c.read != nullptr);
        if (!ok) continue;
        EXPECT_EQ(canonical(p), c.read);
        EXPECT_EQ(p.count, c.count);
        EXPECT_EQ(p.plain(), c.plain);
    }
}

TEST(ControlSequenceParameters, ValueAndGivenOfParametersThatDidNotCome) {
    parameters p;
    ASSERT_TRUE(parse(";7", &p));
    EXPECT_FALSE(p.given(0));
    EXPECT_EQ(p.value(0), 0u);
    EXPECT_TRUE(p.given(1));
    EXPECT_EQ(p.value(1), 7u);
    EXPECT_FALSE(p.given(2));  // past the last
    EXPECT_EQ(p.value(2), 0u);
    EXPECT_FALSE(p.given(control_sequence::max_parameters + 3));
    EXPECT_EQ(p.value(control_sequence::max_parameters + 3), 0u);
}

// A long list (a terminal's device attributes, say) is counted whole though only the first
// parameters are kept; so are sub-parameters and intermediates.
TEST(ControlSequenceParameters, MoreThanKeptAreCounted) {
    std::string many;
    for (std::size_t i = 0; i < control_sequence::max_parameters + 4; ++i) {
        many += std::to_string(i + 1) + ";";
    }
    many.pop_back();
    parameters p;
    ASSERT_TRUE(parse(many, &p));
    EXPECT_EQ(p.count, control_sequence::max_parameters + 4);
    EXPECT_EQ(p.value(control_sequence::max_parameters - 1), control_sequence::max_parameters);
    EXPECT_TRUE(p.plain());

    std::string text = "97;1;";
    for (std::size_t i = 0; i < control_sequence::max_parts + 2; ++i) text += "65:";
    text += "66";
    ASSERT_TRUE(parse(text, &p));
    EXPECT_EQ(p.list[2].parts, control_sequence::max_parts + 3);
    EXPECT_EQ(p.list[2].value[control_sequence::max_parts - 1], 65u);

    ASSERT_TRUE(parse("1      ", &p));
    EXPECT_EQ(p.intermediate_count, 6u);
}

}  // namespace
