"""Shared pieces of the reliability tools: running the headless game and reading its output."""
