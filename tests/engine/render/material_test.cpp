/*
 * Exercises a material as named values laid over a shader: the shader decides what is declared and
 * what the defaults are, while values that were set belong to the material and outlive a change of
 * shader. The first tests go through the setters, including the link from emission colour to
 * keyword and the split between copied values and shared textures. The content tests fill
 * materials from JSON, where the same rules must hold, and send one out to text and back.
 */
#include "engine/render/material.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/json_reader.h"
#include "engine/content/json_writer.h"
#include "engine/render/texture_generators.h"

namespace engine::render {
namespace {

using ::testing::HasSubstr;

TEST(Material, HasPropertyAnswersFromTheShaderNotFromWhatWasSet) {
  struct Case {
    const char* shader;
    const char* property;
    bool declared;
  };
  const Case cases[] = {
      {"Toon", "_Color", true},           {"Toon", "_EmissionColor", true},
      {"Toon", "_EmissionMap", true},     {"Toon", "_ColorAdd", true},
      {"Toon", "_TintColor", false},      {"Unlit", "_TintColor", true},
      {"Unlit", "_EmissionColor", false}, {"Sky", "_TopColor", true},
      {"Sky", "_Color", false},           {"Particle", "_MainTex", true},
      {"NoSuchShader", "_Color", false},
  };
  for (const Case& c : cases) {
    Material unset(c.shader);
    EXPECT_EQ(unset.HasProperty(c.property), c.declared) << c.shader << " " << c.property;
    // Setting a value changes nothing about what the shader declares.
    Material set(c.shader);
    set.SetColor(c.property, glm::vec4(0.5f));
    EXPECT_EQ(set.HasProperty(c.property), c.declared) << c.shader << " " << c.property;
    // The value can be read back even where the shader does not declare it: "Sky" returns 0.5 for
    // _Color while HasProperty stays false.
    EXPECT_EQ(set.GetColor(c.property), glm::vec4(0.5f));
  }
}

TEST(Material, ValuesFallBackToTheShaderDefaults) {
  Material m("Toon");
  EXPECT_EQ(m.color(), glm::vec4(1.0f));
  EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(m.GetFloat("_RimStrength"), 0.2f);
  // With no value set and no default declared, the result is zero in all four channels, unlike the
  // emission default above, whose alpha is 1.
  EXPECT_EQ(m.GetColor("_Undeclared"), glm::vec4(0.0f));
  EXPECT_EQ(m.mainTexture(), nullptr);
  m.SetColor({0.1f, 0.2f, 0.3f, 1.0f});
  EXPECT_EQ(m.GetColor("_Color"), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  // Switching shader keeps the values and changes what is declared.
  m.SetShader("Unlit");
  EXPECT_FALSE(m.HasProperty("_RimStrength"));
  EXPECT_EQ(m.color(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST(Material, EmissionColourTurnsTheEmissionKeywordOnAndOff) {
  Material m("Toon");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
  m.SetColor("_EmissionColor", {0.0f, 0.3f, 0.0f, 1.0f});
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  // Alpha is still 1 here, yet the keyword goes off, so it is red, green and blue that decide.
  m.SetColor("_EmissionColor", {0.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
  // Other colours leave keywords alone.
  m.EnableKeyword("_EMISSION");
  // Black is the telling colour: as an emission colour it would have switched the keyword off.
  m.SetColor("_Color", {0.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  m.EnableKeyword("_EMISSION");
  // Enabling a keyword that is already on must not store it twice.
  EXPECT_EQ(m.keywords().size(), 1u);
}

TEST(Material, CopyIsIndependentButSharesTextures) {
  auto original = Material::Create("Toon", "coin");
  original->SetColor({1.0f, 0.8f, 0.2f, 1.0f});
  original->SetMainTexture(MakeChecker(4, 4, 2, glm::vec4(1.0f), glm::vec4(0.0f)));
  original->mainTextureScale = {2.0f, 3.0f};

  const auto copy = original->Copy("coin flash");
  EXPECT_EQ(copy->name(), "coin flash");
  EXPECT_EQ(copy->color(), original->color());
  // Compares pointers, not pixels: both materials refer to the same texture object.
  EXPECT_EQ(copy->mainTexture(), original->mainTexture());
  EXPECT_EQ(copy->mainTextureScale, original->mainTextureScale);

  copy->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  // This also turns on _EMISSION in the copy, so the check on the original below shows that
  // keywords are not shared either.
  copy->SetColor("_EmissionColor", {1.0f, 1.0f, 1.0f, 1.0f});
  copy->mainTextureScale = {1.0f, 1.0f};
  // Drops the copy's reference alone; the original must go on holding the texture.
  copy->SetMainTexture(nullptr);
  EXPECT_EQ(original->color(), glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
  EXPECT_FALSE(original->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(original->mainTextureScale, glm::vec2(2.0f, 3.0f));
  EXPECT_NE(original->mainTexture(), nullptr);
  EXPECT_EQ(original->name(), "coin");
}

TEST(MaterialContent, ReadsEveryMemberFromJson) {
  Material m;
  const ReadResult result = FromJson(R"({
      "name": "gate glass", "shader": "Unlit",
      "color": [0.2, 1, 0.4, 0.3], "tintColor": [1, 0.5, 1, 1],
      "mainTexture": {"kind": "checker", "width": 8, "height": 8, "cells": 2,
                      "firstColor": [1, 0, 0, 1], "secondColor": [0, 0, 1, 1]},
      "textureScale": [4, 2], "textureOffset": [0.5, 0],
      "blend": "alpha", "doubleSided": true, "keywords": ["_GLOW"]})",
                                     m);
  ASSERT_TRUE(result.ok()) << result.Message();
  EXPECT_EQ(m.name(), "gate glass");
  EXPECT_EQ(m.shader(), "Unlit");
  EXPECT_EQ(m.color(), glm::vec4(0.2f, 1.0f, 0.4f, 0.3f));
  EXPECT_EQ(m.GetColor("_TintColor"), glm::vec4(1.0f, 0.5f, 1.0f, 1.0f));
  ASSERT_NE(m.mainTexture(), nullptr);
  EXPECT_EQ(m.mainTexture()->width(), 8);
  // The first pixel lies in a cell of firstColor, so red here shows that the two colours were not
  // swapped.
  EXPECT_EQ(m.mainTexture()->PixelAt(0, 0), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(m.mainTextureScale, glm::vec2(4.0f, 2.0f));
  EXPECT_EQ(m.mainTextureOffset, glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(m.blend, BlendMode::AlphaBlend);
  EXPECT_TRUE(m.doubleSided);
  EXPECT_TRUE(m.IsKeywordEnabled("_GLOW"));
  // Absent colours stay unset and fall back to the defaults.
  EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0.0f));
}

TEST(MaterialContent, EmissionFromJsonEnablesTheKeyword) {
  Material m;
  // The JSON lists no keywords, so the keyword can come from nothing but the emission colour, as
  // it does with SetColor.
  ASSERT_TRUE(FromJson(R"({"shader": "Toon", "emissionColor": [0.5, 0.4, 0, 1]})", m).ok());
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
}

TEST(MaterialContent, RejectsUnknownNamesWithAClearMessage) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  const Case cases[] = {
      {R"({"name": "m", "shader": "Shiny"})", "unknown shader 'Shiny'"},
      {R"({"name": "m", "blend": "multiply"})", "blend 'multiply' is not one of"},
      {R"({"name": "m", "mainTexture": {"kind": "marble"}})", "kind 'marble' is not one of"},
      {R"({"name": "m", "mainTexture": {"kind": "noise", "wrap": "mirror"}})", "wrap 'mirror'"},
  };
  // A new material for each case keeps one failed read from affecting the next. The message has to
  // hold both the rejected value and the name of the material, so that an author can find the
  // entry.
  for (const Case& c : cases) {
    Material m;
    const ReadResult result = FromJson(c.json, m);
    ASSERT_FALSE(result.ok()) << c.json;
    EXPECT_THAT(result.Message(), HasSubstr(c.fragment));
    EXPECT_THAT(result.Message(), HasSubstr("material 'm'"));
  }
}

TEST(MaterialContent, WritesWhatItReadsBack) {
  Material m("Toon", "coin");
  // The colour parts are exact binary fractions such as 0.75 and 0.125, so the exact comparisons
  // after the trip through text are not upset by decimal rounding.
  m.SetColor({1.0f, 0.75f, 0.25f, 1.0f});
  m.SetColor("_EmissionColor", {0.25f, 0.125f, 0.0f, 1.0f});
  m.SetFloat("_RimStrength", 0.5f);
  m.blend = BlendMode::Additive;
  // Reads onto a material that is already filled. The JSON gives just a texture, so the later
  // checks for "coin", 0.5 and Additive also show that members absent from the JSON keep their
  // values.
  ASSERT_TRUE(
      FromJson(R"({"mainTexture": {"kind": "gradient", "width": 2, "height": 16}})", m).ok());

  const std::string json = ToJson(m);
  // Starts from a default material, so the values checked below must have come out of the text.
  Material back;
  const ReadResult result = FromJson(json, back);
  ASSERT_TRUE(result.ok()) << result.Message() << "\n" << json;
  EXPECT_EQ(back.name(), "coin");
  EXPECT_EQ(back.color(), m.color());
  EXPECT_EQ(back.GetColor("_EmissionColor"), m.GetColor("_EmissionColor"));
  EXPECT_TRUE(back.IsKeywordEnabled("_EMISSION"));
  EXPECT_FLOAT_EQ(back.GetFloat("_RimStrength"), 0.5f);
  EXPECT_EQ(back.blend, BlendMode::Additive);
  ASSERT_NE(back.mainTexture(), nullptr);
  EXPECT_EQ(back.mainTexture()->height(), 16);
}

}  // namespace
}  // namespace engine::render
