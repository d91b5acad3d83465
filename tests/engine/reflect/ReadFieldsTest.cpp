/*
 * Reads JSON into a described struct and checks either the values stored or the text of the error
 * thrown. The struct's Describe function supplies the field names, flags and shape text, while the
 * read context carries the file name for messages and the options for lenient and saved-only
 * reading.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeBuilder.h"

using namespace Engine;

namespace {
struct Inner {
    int a = 0;
    int b = 0;
    template <class B>
    static void Describe(B& t) {
        t.Field("a", &Inner::a);
        t.Field("b", &Inner::b);
    }
};

struct Record {
    std::string id;
    std::optional<int> count;
    Inner inner;
    int unsaved = 0;
    template <class B>
    static void Describe(B& t) {
        t.Field("id", &Record::id, Saved | Required);
        t.Field("count", &Record::count, Saved);
        t.Field("inner", &Record::inner, Saved);
        // Without the Saved flag a saved-only read skips this field, but it is still a known name
        // and appears among the choices for a misspelt key.
        t.Field("unsaved", &Record::unsaved);
        t.Shape("a record {\"id\": text, ...}");
    }
};

// Gives the message of the ContentError, or an empty string when reading succeeds, so one table
// can hold good and bad input.
std::string ErrorOf(const char* text, bool lenient = false) {
    Record r;
    ReadContext ctx("r.json");
    ctx.lenient = lenient;
    try {
        ReadFields(StructType<Record>(), Json::parse(text), &r, ctx);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(ReadFields, ReportsShapeMissingUnknownAndWrongValuesWithFileAndPointer) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The pointer names the deepest place reached: a missing member is reported at its parent,
    // "/", a bad one at its own path. Record is described by its shape text, Inner, which sets
    // none, by its type name.
    const Case cases[] = {
        {R"({"id": "x", "count": 2, "inner": {"a": 1}})", ""},
        {R"([1])", R"(r.json: /: expected a record {"id": text, ...})"},
        {R"({"count": 2})", R"(r.json: /: expected a member "id" in a record {"id": text, ...})"},
        {R"({"id": "x", "cuont": 2})", "r.json: /cuont: expected one of id, count, inner, unsaved"},
        {R"({"id": "x", "count": "2"})", "r.json: /count: expected an integer"},
        {R"({"id": "x", "inner": {"c": 1}})", "r.json: /inner/c: expected a field of Inner (it has no field 'c')"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.json), c.error) << c.json;
    EXPECT_EQ(ErrorOf(R"({"id": "x", "cuont": 2})", true), "") << "lenient reading skips unknown keys";
}

TEST(ReadFields, SavedOnlyReadsTheSavedFieldsOfTheFileTypeAndSavedStructsWhole) {
    Record r;
    ReadContext ctx("save.txt");
    ctx.lenient = true;
    ctx.savedOnly = true;
    ReadFields(StructType<Record>(), Json::parse(R"({"id": "s", "count": 3, "inner": {"a": 4, "b": 5}, "unsaved": 9})"),
               &r, ctx);
    EXPECT_EQ(r.id, "s");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.inner.a, 4);
    // Neither field of Inner has the Saved flag; both are read because the member holding them has
    // it.
    EXPECT_EQ(r.inner.b, 5);
    EXPECT_EQ(r.unsaved, 0);
    EXPECT_TRUE(ctx.savedOnly) << "the option outlives the call";
}
