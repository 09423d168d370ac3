// Random inserts, deletes, replacements, moves and recoveries of lines, with
// line targets and line numbers asked for between them, checked against a
// plain vector of the file's lines after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "targets/targets.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::addfile;
using testing::linesof;

class NumberModel {
 public:
  NumberModel(unsigned seed, int lines) : random_(seed) {
    for (int i = 0; i < lines; ++i) model_.push_back(fresh());
    file_ = &addfile(editor_, current_, model_);
  }

  void run(int steps) {
    for (int step = 0; step < steps; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      const int what = pick(0, 99);
      if (what < 20) {
        insert();
      } else if (what < 38) {
        erase();
      } else if (what < 46) {
        replace();
      } else if (what < 54) {
        move();
      } else if (what < 60) {
        recover();
      } else if (what < 72) {
        absolutetarget();
      } else if (what < 82) {
        relativetarget();
      } else if (what < 92) {
        looknear();
      } else {
        numbered();
      }
      const std::string broken = checkfile(*file_);
      ASSERT_EQ(broken, "");
      ASSERT_EQ(file_->size(), size());
      if (step % 50 == 0) {
        ASSERT_EQ(linesof(*file_), model_);
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_EQ(linesof(*file_), model_);
  }

 private:
  int size() const { return static_cast<int>(model_.size()); }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Positions cluster at the ends now and then, where the counted runs start.
  int position(int low, int high) {
    const int where = pick(0, 9);
    if (where == 0) return std::min(high, low + pick(0, 5));
    if (where == 1) return std::max(low, high - pick(0, 5));
    return pick(low, high);
  }
  std::string fresh() { return "line " + std::to_string(next_++); }
  // The record at a position, found by walking from Top-of-File.
  LineRecord* at(int n) const { return testing::lineat(*file_, n); }

  void insert() {
    const int after = position(0, size());
    const int count = pick(1, 4);
    LineRecord* line = at(after);
    for (int i = 0; i < count; ++i) {
      std::string text = fresh();
      model_.insert(model_.begin() + after + i, text);
      line = addline(*file_, line, text);
      ASSERT_NE(line, nullptr);
    }
  }

  void erase() {
    if (size() == 0) return;
    const int first = position(1, size());
    const int count = std::min(pick(1, 4), size() - first + 1);
    deletelines(*file_, at(first), at(first + count));
    model_.erase(model_.begin() + first - 1, model_.begin() + first - 1 + count);
  }

  void replace() {
    if (size() == 0) return;
    const int n = position(1, size());
    LineRecord* line = at(n);
    std::string text = fresh();
    model_[static_cast<std::size_t>(n - 1)] = text;
    Message message;
    ASSERT_EQ(replaceline(*file_, text, line, message), 0);
  }

  // Lines unlinked and linked elsewhere by hand, then renumbered from the first
  // line whose place changed, as a block move does.
  void move() {
    if (size() < 2) return;
    const int first = position(1, size());
    const int count = std::min(pick(1, 4), size() - first + 1);
    // The lines stand after position `to` of the file without them.
    const int to = pick(0, size() - count);
    if (to == first - 1) return;
    LineRecord* head = at(first);
    LineRecord* tail = at(first + count - 1);
    LineRecord* before = head->previous;
    before->next = tail->next;
    tail->next->previous = before;
    LineRecord* after = at(to);   // counted in the file without the moved lines
    tail->next = after->next;
    after->next->previous = tail;
    after->next = head;
    head->previous = after;
    renumber(*file_, to < first - 1 ? head : before->next);

    std::vector<std::string> moved(model_.begin() + first - 1, model_.begin() + first - 1 + count);
    model_.erase(model_.begin() + first - 1, model_.begin() + first - 1 + count);
    model_.insert(model_.begin() + to, moved.begin(), moved.end());
  }

  // Deleted lines taken from the recover list and linked after a line by
  // hand, then renumbered, as RECOVER does.
  void recover() {
    LineRecord* head = editor_.recoverhead;
    if (head == nullptr) return;
    std::vector<std::string> texts;
    LineRecord* tail = head;
    texts.emplace_back(tail->text());
    for (int more = pick(0, 2); more > 0 && tail->next != nullptr; --more) {
      tail = tail->next;
      texts.emplace_back(tail->text());
    }
    editor_.recoverhead = tail->next;
    if (editor_.recoverhead != nullptr) editor_.recoverhead->previous = nullptr;
    const int to = position(0, size());
    LineRecord* after = at(to);
    tail->next = after->next;
    after->next->previous = tail;
    after->next = head;
    head->previous = after;
    renumber(*file_, head);
    model_.insert(model_.begin() + to, texts.begin(), texts.end());
  }

  void makecurrent(int n) { file_->currentline = at(n); }

  void absolutetarget() {
    makecurrent(position(0, size() + 1));
    const int n = position(0, size() + 3);
    std::string text = ":" + std::to_string(n);
    int where = 0;
    LineRecord* result = nullptr;
    Message message;
    ASSERT_EQ(gettarget(text, where, *file_, nullptr, result, true, message), 0) << text;
    const int expected = std::min(n, size() + 1);
    EXPECT_EQ(result, at(expected)) << text;
    EXPECT_EQ(linenumber(*file_, result), expected) << text;
  }

  void relativetarget() {
    const int from = position(0, size() + 1);
    makecurrent(from);
    const bool up = pick(0, 1) == 1;
    const int count = pick(0, 3) == 0 ? pick(0, size() + 3) : pick(0, 12);
    std::string text = (up ? "-" : "+") + std::to_string(count);
    int where = 0;
    LineRecord* result = nullptr;
    Message message;
    ASSERT_EQ(gettarget(text, where, *file_, nullptr, result, true, message), 0) << text;
    const int expected = up ? std::max(from - count, 0) : std::min(from + count, size() + 1);
    EXPECT_EQ(result, at(expected)) << text << " from " << from;
  }

  // What a drawing asks: the numbers of the lines around the current line.
  void looknear() {
    const int middle = position(0, size() + 1);
    for (int n = std::max(middle - 10, 0); n <= std::min(middle + 10, size() + 1); ++n) {
      ASSERT_EQ(linenumber(*file_, at(n)), n);
    }
  }

  void numbered() {
    const int n = position(0, size() + 1);
    ASSERT_EQ(linenumbered(*file_, n), at(n));
    ASSERT_EQ(linenumber(*file_, at(n)), n);
  }

  std::mt19937 random_;
  int next_ = 1;
  std::vector<std::string> model_;
  Editor editor_;
  FileBlock* current_ = nullptr;
  FileBlock* file_ = nullptr;
};

TEST(NumberModelTest, RandomChangesAndTargetsAgreeWithAPlainListOfLines) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    NumberModel model(seed, 3000);
    model.run(1500);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace ostrel
