// VST 2.4 interface for JUCE, built on Debian's clean-room fst headers.
//
// fst declares VstSpeakerArrangement with a flexible array of speakers, while
// JUCE's hosting code sizes the struct as the classic one with eight speakers
// (VstSpeakerConfigurationHolder::allocate). Left as it is, a JUCE host writes
// past the allocation on every speaker-arrangement call, so the struct is
// declared here with its eight speakers.
#pragma once

#ifndef FST2VST
 #define FST2VST 1 // name the effect struct AEffect, as JUCE forward-declares it
#endif
#define t_fstSpeakerArrangement rumlo_fstSpeakerArrangement_flexible
#define VstSpeakerArrangement rumlo_VstSpeakerArrangement_flexible
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement
#undef t_fstSpeakerArrangement

typedef struct rumlo_VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
} t_fstSpeakerArrangement;

typedef t_fstSpeakerArrangement VstSpeakerArrangement;
