/*
 * Puts the view's state into one line of text. A single routine builds the sentence, and a wording
 * passed down through its helpers picks full or short phrases and limits file names. The table
 * takes the full wording as it is; the screen line rebuilds the text with ever tighter wording
 * until it fits its width.
 */
#include "korshow/view_words.h"

#include <cstdio>

#include "korshow/show.h"
#include "korshow/show_view.h"

namespace {

// How the view is said: in full words (the table) or short ones, and the
// longest a file name may be.
struct Wording {
  bool shortWords = false;
  std::size_t nameLength = std::string::npos;
};

const char* said(const Wording& wording, const char* full, const char* shortened) {
  return wording.shortWords ? shortened : full;
}

// A name longer than the wording allows keeps its start and end around a ~.
std::string shownName(const std::string& name, const Wording& wording) {
  if (name.size() <= wording.nameLength) return name;
  // One character is set aside for the ~, and a limit of 0 must not wrap the unsigned length. With
  // a limit of 8, "MICROPHONE.TXT" has room 7 and tail 3 and becomes "MICR~TXT".
  const std::size_t room = wording.nameLength > 0 ? wording.nameLength - 1 : 0;
  const std::size_t tail = room / 2;
  return name.substr(0, room - tail) + "~" + name.substr(name.size() - tail);
}

// Impedances are never summed.
std::string bandSumsDescription(const ShowView& view, const Wording& wording) {
  if (view.bandSums == 0) return "";
  return view.bandSums == 1
             ? said(wording, ", octave sums of whole bands", ", oct. sums (whole)")
             : said(wording, ", 1/3-octave sums of whole bands", ", 1/3 sums (whole)");
}

std::string weightingDescription(const ShowView& view, const Wording& wording) {
  if (view.weighting == weightingZ) return said(wording, "No weighting (Z)", "Z");
  return std::string(weightingLetter(view.weighting)) + said(wording, "-weighted", "-wtd.");
}

std::string impedanceDescription(const Show& show, const Wording& wording) {
  if (!show.view.difference) return "Impedance in Ohm";
  return said(wording, "Impedance in percent of ", "Imp. in % of ") +
         shownName(show.files[0].name, wording);
}

std::string description(const Show& show, const Wording& wording, bool offAxis) {
  const std::string off = offAxis ? said(wording, ", some values off the axis", ", off axis") : "";
  if (showsImpedance(show)) return impedanceDescription(show, wording) + off;
  std::string text = weightingDescription(show.view, wording);
  if (show.view.difference)
    text += said(wording, ", difference to ", ", re ") + shownName(show.files[0].name, wording);
  // The same condition as for the levels themselves, except that calibration is judged per file
  // and plays no part here.
  if (show.view.soundPressure && show.view.sensitivity > 0.0) {
    char spl[64];
    // Both wordings serve as the format, so each must take exactly one double.
    std::snprintf(spl, sizeof spl, said(wording, ", dB SPL at %.2f mV/Pa", ", SPL %.2f mV/Pa"),
                  show.view.sensitivity);
    text += spl;
    if (!show.correction.name.empty())
      text +=
          said(wording, ", corrected by ", ", corr. ") + shownName(show.correction.name, wording);
  }
  // Band sums and the off-axis note come last, so they are the first to go when the line is cut.
  return text + bandSumsDescription(show.view, wording) + off;
}

}  // namespace

std::string viewDescription(const Show& show) {
  return description(show, Wording{}, false);
}

std::string viewLine(const Show& show, std::size_t width, bool offAxis) {
  Wording wording;
  std::string text = description(show, wording, offAxis);
  if (text.size() <= width) return text;
  wording.shortWords = true;
  text = description(show, wording, offAxis);
  // The names give way a character at a time, down to "A~Z".
  for (wording.nameLength = 255; text.size() > width && wording.nameLength > 3;) {
    --wording.nameLength;
    text = description(show, wording, offAxis);
  }
  // Still too long with names of three characters, or with no name to shorten: the end is cut off.
  return text.substr(0, width);
}
