#include "devices/terminal/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel::terminal {
namespace {

// The test vectors of RFC 4648, and bytes above 127 and NUL (a line of any file).
TEST(Base64, EncodesEveryLengthAndEveryByte) {
  const struct {
    std::string bytes;
    std::string encoded;
  } cases[] = {
      {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\xfe", 3), "AP/+"},     {"alpha\nbeta\n", "YWxwaGEKYmV0YQo="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(base64(c.bytes), c.encoded);
  }
}

}  // namespace
}  // namespace ostrel::terminal
