// The formatting that printf and sprintf share: %d, %u, %x, %c, %s and %%,
// each with an optional '-' (pad on the right) or '0' (pad numbers with
// zeros after the sign) and a field width.  For example "%-4d|%05d" with
// 7 and -42 makes "7   |-0042".
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "machine.h"
#include "runtime.h"

// Widest field the formatter pads to; wider requests are cut to it.
constexpr int FORMAT_WIDTH_LIMIT = 255;

// The string of argument i, with its area noted for sprintf's check.
static std::string string_arg(int i, std::vector<area> *read) {
  uint32_t addr = address_arg(i);
  std::string s = read_string(addr);
  if (read) read->push_back({addr, (uint32_t)s.size() + 1});
  return s;
}

uint32_t format_text(int format_arg, void (*emit)(const char *text, size_t size),
                     std::vector<area> *read) {
  std::string format = string_arg(format_arg, read);
  int next = format_arg + 1;
  uint32_t made = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      emit(&format[i], 1);
      ++made;
      continue;
    }
    bool left = false, zero = false;
    for (++i; i < format.size() && (format[i] == '-' || format[i] == '0'); ++i) {
      if (format[i] == '-') left = true;
      if (format[i] == '0') zero = true;
    }
    int width = 0;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
      width = width * 10 + (format[i] - '0');
      if (width > FORMAT_WIDTH_LIMIT) width = FORMAT_WIDTH_LIMIT;
    }
    char conv = i < format.size() ? format[i] : 0;
    char buf[16];
    std::string text;
    switch (conv) {
      case 'd':
        snprintf(buf, sizeof buf, "%d", (int32_t)arg(next++));
        text = buf;
        break;
      case 'u':
        snprintf(buf, sizeof buf, "%u", arg(next++));
        text = buf;
        break;
      case 'x':
        snprintf(buf, sizeof buf, "%x", arg(next++));
        text = buf;
        break;
      case 'c':
        text = std::string(1, (char)arg(next++));
        break;
      case 's':
        text = string_arg(next++, read);
        break;
      case '%':
        text = "%";
        break;
      default:
        machine_fault("%s given the bad conversion '%%%c'", current_routine, conv ? conv : '?');
    }
    std::string pad(text.size() < (size_t)width ? width - text.size() : 0,
                    zero && !left && conv != 's' && conv != 'c' ? '0' : ' ');
    if (zero && !left && !pad.empty() && text[0] == '-') {
      text = "-" + pad + text.substr(1);  // the sign goes before the zeros
    } else {
      text = left ? text + pad : pad + text;
    }
    emit(text.data(), text.size());
    made += text.size();
  }
  return made;
}
