/*
 * Checks options, their values and the tables that hold them. A value carries a type and a count,
 * an option adds a name, a scope, a default and a mark for being set, and a table finds options by
 * path. Tables are combined in two ways: inherit fills in what is not set here, while set takes
 * over what is set there.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/renderer/option_table.h>

namespace {

using Scope = KT_Option_Enum::Scope;
using Type = KT_Option_Enum::Type;

// Copies the elements out so that they can be compared as a whole. Both calls have to see the same
// storage, so the value must not change between them.
template <class Element>
std::vector<Element> elements_of(const KT_Option_Value& value) {
  return {value.elements<Element>().begin(), value.elements<Element>().end()};
}

/// Each int option as "name=value", with a "!" when it is set.
std::vector<std::wstring> listing(const KT_Option_Table& table) {
  std::vector<std::wstring> lines;
  // The table itself remembers how far the walk has come, so the body must not start another walk
  // of the same table.
  for (const KT_Option* option = table.first(); option; option = table.next()) {
    std::wstring& line = lines.emplace_back(option->name().view());
    // An option without int elements, such as an aggregate, is listed by its name alone.
    for (const int element : option->value().elements<int>()) line.append(L"=").append(std::to_wstring(element));
    if (option->is_set()) line += L'!';
  }
  return lines;
}

void add_set(KT_Option_Table& table, const wchar_t* name, Scope scope, int value) {
  // The constructor's 0 is only a default; the value given to set afterwards is what marks the
  // option as set.
  table.add(KT_Option(name, scope, 0))->set(KT_Option_Value(value));
}

TEST(Option, TakesTypeAndCountFromItsArguments) {
  // All arguments must have one type, which becomes the option's type, and their number becomes
  // the count: (1, 2) gives type 2 with two elements.
  const auto option = [](const auto&... elements) { return KT_Option(L"A", Scope::Local, elements...); };
  int target = 0;
  const struct {
    KT_Option option;
    int type;
    int count;
  } cases[] = {{option(true), 1, 1},
               {option(1, 2), 2, 2},
               {option(1, 2, 3, 4, 5, 6), 2, 6},
               {option(1L), 3, 1},
               {option(1.f, 2.f, 3.f), 4, 3},
               {option(L"text"), 5, 1},
               {option(KT_Palette()), 6, 1},
               {option(KT_Contour_Set()), 7, 1},
               {option(&target), 8, 1},
               {option(nullptr), 8, 1},
               {option(KT_Aggregate_Option()), 9, 1},
               {option(1.0, 2.0), 10, 2},
               {option(1LL), 11, 1}};
  for (const auto& each : cases) {
    EXPECT_EQ(each.option.type(), Type{each.type});
    EXPECT_EQ(each.option.definition()->count, each.count) << each.type;
    EXPECT_FALSE(each.option.is_set());
  }
  EXPECT_EQ(elements_of<int>(KT_Option_Value(1, 2, 3, 4, 5, 6)), (std::vector{1, 2, 3, 4, 5, 6}));
  // 1LL << 40 does not fit in 32 bits, so a value that was narrowed on the way would show.
  EXPECT_EQ(elements_of<long long>(KT_Option_Value(1LL << 40)), std::vector{1LL << 40});
}

TEST(Option, IsSetOnlyByAValueThatHasAType) {
  KT_Option option(L"A", Scope::Global, 1);
  option.set(KT_Option_Value(2));
  // Ignored, because the option is set and its own value goes first.
  option.inherit(KT_Option_Value(3));
  EXPECT_EQ(elements_of<int>(option.value()), std::vector{2});
  // A value without a type takes the mark away. The option can then inherit 3, but inheriting does
  // not make it set.
  option.set(KT_Option_Value());
  EXPECT_FALSE(option.is_set());
  option.inherit(KT_Option_Value(3));
  EXPECT_EQ(elements_of<int>(option.value()), std::vector{3});
  EXPECT_FALSE(option.is_set());
}

TEST(Option_Value, IsCopiedOnWriteAndRefusesWhatItCannotHold) {
  KT_Option_Value texts(Type::String, 2);
  texts.set_element(0, L"kept");
  const KT_Option sharer(L"A", Scope::Local, texts);
  // The option shares these texts, so writing has to separate them first. The option keeps its
  // null second text, and the writer keeps the first one it had.
  texts.set_element(1, L"new");
  EXPECT_TRUE(sharer.value().elements<KT_String>()[1].is_null());
  EXPECT_STREQ(texts.elements<KT_String>()[0].text, L"kept");
  EXPECT_STREQ(texts.elements<KT_String>()[1].text, L"new");

  KT_Option_Value pair(1, 2);
  // Index 2 is just past the end, -1 lies before the start and 9.0 has another type; all three are
  // ignored and the pair stays 1, 2.
  pair.set_element(2, 9);
  pair.set_element(-1, 9);
  pair.set_element(0, 9.0);
  EXPECT_EQ(elements_of<int>(pair), (std::vector{1, 2}));
  EXPECT_TRUE(pair.elements<float>().empty());
  // A negative count becomes zero instead of a huge size.
  EXPECT_EQ(KT_Option_Value(Type::Palette, -3).count(), 0);
}

TEST(Option_Table, FindsByPath) {
  // A long name, so a lookup must neither cut off a path nor overrun a buffer of fixed size.
  const std::wstring long_name(300, L'n');
  const KT_Aggregate_Option nested;
  const KT_Option* x = nested->add(KT_Option(L"X", Scope::Local, 1));
  const KT_Option* n = nested->add(KT_Option(long_name.c_str(), Scope::Local, 1));
  KT_Option_Table table;
  table.add(KT_Option(L"", Scope::Local, 1));
  const KT_Option* ab = table.add(KT_Option(L"Ab", Scope::Local, 1));
  // A second option of the same name does not replace the first, which is what the lookup finds.
  table.add(KT_Option(L"Ab", Scope::Local, 2));
  const KT_Option* rooted = table.add(KT_Option(L"/R", Scope::Local, 1));
  table.add(KT_Option(L"S", Scope::Local, nested));
  // An aggregate by definition only, with nothing inside; a path into it has to end in null.
  table.add(KT_Option(KT_Option_Definition(L"Hollow", Type::Aggregate, 1, Scope::Local)));

  // A full name is matched before a path is split, so "/R" finds the option of that name. Behind a
  // plain option the rest is ignored, as in "Ab/B", but an aggregate needs a member: "S" and "S/"
  // find nothing. Either slash separates, and case counts.
  const std::pair<std::wstring, const KT_Option*> cases[] = {
      {L"Ab", ab},     {L"ab", nullptr},      {L"A", nullptr},   {L"Ab1", nullptr},
      {L"Ab/B", ab},   {L"/R", rooted},       {L"S/X", x},       {L"S\\X", x},
      {L"S", nullptr}, {L"S/", nullptr},      {L"S/Y", nullptr}, {L"S/" + long_name, n},
      {L"", nullptr},  {L"Hollow/X", nullptr}};
  for (const auto& [path, expected] : cases)
    EXPECT_EQ(table.find(path.c_str()), expected) << testing::PrintToString(path);
  EXPECT_EQ(table.find(KT_String()), nullptr);
  // No walk has been started, so there is nothing to continue.
  EXPECT_EQ(table.next(), nullptr);
  EXPECT_EQ(table.next(), nullptr);
}

TEST(Option_Table, InheritsGlobalOptionsAndTakesSetOnes) {
  KT_Option_Table other;
  add_set(other, L"mine", Scope::Global, 10);
  other.add(KT_Option(L"default", Scope::Global, 20));
  add_set(other, L"new", Scope::Global, 30);
  add_set(other, L"local", Scope::Local, 40);
  KT_Option_Table inheriting;
  add_set(inheriting, L"mine", Scope::Global, 1);
  inheriting.add(KT_Option(L"default", Scope::Global, 2));
  // Copied before anything is inherited, so both tables start alike and then go their own ways.
  KT_Option_Table setting(inheriting);

  // The set 1 stays, the unset 2 becomes 20, and "new" arrives without its mark. The local option
  // is not inherited.
  inheriting.inherit(other);
  // Here the set 10 and 30 win and stay marked, 20 is passed over as a mere default, and the local
  // option is taken too.
  setting.set(other);
  EXPECT_THAT(listing(inheriting), testing::ElementsAre(L"mine=1!", L"default=20", L"new=30"));
  EXPECT_THAT(listing(setting), testing::ElementsAre(L"mine=10!", L"default=2", L"new=30!", L"local=40!"));
}

TEST(Option_Table, MergesAggregatesAndNamesWithSeparatorsOnlyOnce) {
  KT_Option_Table source;
  KT_Option* aggregate = source.add(KT_Option(L"S", Scope::Global, KT_Aggregate_Option()));
  // A name that contains a separator must be recognised as one option, or each merge would add it
  // again. The aggregate's pointer is used after this, so adding an option must not move the
  // earlier ones.
  add_set(source, L"km/h", Scope::Global, 1);
  KT_Option_Table table;
  for (int round = 0; round < 2; ++round) {
    // A new aggregate each round: the second lookup must find the new X and not the one merged
    // before.
    const KT_Aggregate_Option fresh;
    const KT_Option* x = fresh->add(KT_Option(L"X", Scope::Local, round));
    aggregate->set(KT_Option_Value(fresh));
    // Clears the marks of the first round, so that inheriting has an effect again in the second.
    table.unset();
    table.inherit(source);
    table.set(source);
    EXPECT_EQ(table.find(L"S/X"), x);
    EXPECT_THAT(listing(table), testing::ElementsAre(L"S!", L"km/h=1!"));
  }
}

}  // namespace
